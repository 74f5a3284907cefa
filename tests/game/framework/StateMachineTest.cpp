// The state machine: exit before enter, the notification after both, no-op changes, a missing
// state, forwarding of the frame calls, scaled state time and the "state" event log line.
#include "engine/core/GameObject.h"
#include "game/framework/IStateBehaviour.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;
using Strings = std::vector<std::string>;

namespace {

class Walker;

// Writes each hook to the shared Calls() list under the state's name, so a test can read the order
// of events across several states and their owner in one place.
class Named : public IState {
public:
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
    int enters = 0;
    void OnStateEnter() override {
        ++enters;
        Calls().push_back(name + ".Enter");
    }
    void OnStateExit() override { Calls().push_back(name + ".Exit"); }
    void OnUpdate() override { Calls().push_back(name + ".Update"); }
    void OnFixedUpdate() override { Calls().push_back(name + ".Fixed"); }
    void OnLateUpdate() override { Calls().push_back(name + ".Late"); }
};
class Idle : public Named {
public:
    Idle() : Named("Idle") {}
};
class Running : public Named {
public:
    Running() : Named("Running") {}
};
// Moves straight on to Idle when entered.
class Bounce : public Named {
public:
    Bounce() : Named("Bounce") {}
    void OnStateEnter() override;
};
// Left out of CreateStates on purpose, so that a change to it or a lookup of it meets a missing
// state.
class Unlisted : public IState {};

class Walker : public IStateBehaviour<Walker> {
public:
    bool startIdle = true;
    // One "from>to" entry for each notification, in the order they arrive, with "none" where there
    // was no old state.
    std::vector<std::string> changes;

protected:
    // The state objects are built once and kept in the map, so a state's fields, such as enters,
    // carry over from one visit to the next.
    StateMap CreateStates() override {
        StateMap states;
        AddState<Idle>(states);
        AddState<Running>(states);
        AddState<Bounce>(states);
        return states;
    }
    void OnAwake() override {
        // The listener must be added before the first ChangeState below, or the "none>Idle" entry
        // would be missing.
        OnStateChange.AddListener([this](Walker* self, StateClass from, std::type_index to) {
            EXPECT_EQ(self, this);
            changes.push_back((from ? ShortTypeName(*from) : std::string("none")) + ">" + ShortTypeName(to));
        });
        ChangeState<Idle>();
    }
    void OnUpdate() override { Calls().push_back("Walker.Update"); }
    void OnLateUpdate() override { Calls().push_back("Walker.Late"); }
};

void Bounce::OnStateEnter() {
    // The base call comes first so that Bounce.Enter is recorded before the nested change. This
    // body stands after Walker because calling ChangeState needs the complete class.
    Named::OnStateEnter();
    SO<Walker>()->ChangeState<Idle>();
}

struct StateMachineTest : FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        walker = engine::GameObject::Create("Ball")->AddComponent<Walker>();
        // AddComponent already ran OnAwake and so entered Idle. Clearing drops that call, so each
        // test starts with an empty list, while walker->changes still holds "none>Idle".
        Calls().clear();
    }
    Walker* walker = nullptr;
};

}  // namespace

TEST_F(StateMachineTest, FirstChangeHasNoOldStateAndLeavesLastStateEmpty) {
    EXPECT_TRUE(walker->IsInState<Idle>());
    EXPECT_EQ(walker->changes, (Strings{"none>Idle"}));
    EXPECT_FALSE(walker->LastState().has_value());
    EXPECT_EQ(walker->currentStateDebug(), "(anonymous namespace)::Idle");
}

TEST_F(StateMachineTest, ExitRunsBeforeEnterAndListenersSeeTheNewState) {
    // The listener asks the machine for its state instead of using its arguments, which proves
    // that the switch is complete by the time listeners run.
    walker->OnStateChange.AddListener([](Walker* w, StateClass, std::type_index) {
        Calls().push_back(std::string("notified in ") + (w->IsInState<Running>() ? "Running" : "?"));
    });
    walker->ChangeState<Running>();
    EXPECT_EQ(Calls(), (Strings{"Idle.Exit", "Running.Enter", "notified in Running"}));
    EXPECT_EQ(walker->LastState(), StateClass(typeid(Idle)));
    EXPECT_EQ(walker->CurrentState(), StateClass(typeid(Running)));
}

TEST_F(StateMachineTest, ChangeToTheCurrentClassDoesNothing) {
    // Half a second makes the state time clearly larger than zero, so a wrongly restarted timer
    // would show. The frames also record update calls, hence the clear that follows.
    RunFor(0.5f);
    Calls().clear();
    const float before = walker->TimeInCurrentState();
    walker->ChangeState<Idle>();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(walker->changes.size(), 1u);
    EXPECT_FLOAT_EQ(walker->TimeInCurrentState(), before);
    EXPECT_GT(before, 0.4f);
}

TEST_F(StateMachineTest, NestedChangeInsideEnterNotifiesFirst) {
    walker->ChangeState<Bounce>();
    EXPECT_EQ(Calls(), (Strings{"Idle.Exit", "Bounce.Enter", "Bounce.Exit", "Idle.Enter"}));
    // Bounce changes to Idle inside its own enter, before the outer ChangeState gets to notify.
    // The inner "Bounce>Idle" is therefore reported first, and the outer "Idle>Bounce" arrives
    // when the walker is already back in Idle.
    EXPECT_EQ(walker->changes, (Strings{"none>Idle", "Bounce>Idle", "Idle>Bounce"}));
    EXPECT_TRUE(walker->IsInState<Idle>());
    const Strings lines = Lines("state");
    // The log keeps the true order, unlike the notifications: first the start in Idle, then Idle
    // to Bounce, then Bounce to Idle. So the line for a change is written before the new state's
    // enter can start another.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find(R"("object":"Ball","from":"Idle","to":"Bounce","pos":[0,0,0])"),
              std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2].find(R"("from":"Bounce","to":"Idle")"), std::string::npos) << lines[2];
    EXPECT_NE(lines[0].find(R"("from":"","to":"Idle")"), std::string::npos) << lines[0];
}

TEST_F(StateMachineTest, MissingStateLogsAndLeavesNoCurrentStateUntilAValidChange) {
    testing::internal::CaptureStderr();
    walker->ChangeState<Unlisted>();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        err.find(
            "No state find for type - (anonymous namespace)::Unlisted! Check if the state is added to dict!"),
        std::string::npos)
        << err;
    // The old state has exited by the time the lookup fails, and nothing is entered in its place.
    // The machine is left without a current state, and LastState is Idle.
    EXPECT_EQ(Calls(), (Strings{"Idle.Exit"}));
    EXPECT_FALSE(walker->CurrentState().has_value());
    EXPECT_EQ(walker->LastState(), StateClass(typeid(Idle)));
    Calls().clear();
    rt.Frame(1.f / 60);
    EXPECT_EQ(Calls(), (Strings{"Walker.Update", "Walker.Late"}));  // no state hooks
    walker->ChangeState<Running>();
    // The old state is "none", not Idle, because the failed change left no current state to come
    // from.
    EXPECT_EQ(walker->changes.back(), "none>Running");
}

TEST_F(StateMachineTest, FrameCallsGoToTheStateThenTheOwner) {
    rt.Frame(0.02f);  // exactly one physics step
    // In both the update and the late update the state's hook runs ahead of the owner's. Walker
    // records no fixed update, so only Idle.Fixed appears for the physics step.
    EXPECT_EQ(Calls(), (Strings{"Idle.Fixed", "Idle.Update", "Walker.Update", "Idle.Late", "Walker.Late"}));
}

TEST_F(StateMachineTest, StatesKeepTheirFieldsBetweenVisits) {
    walker->ChangeState<Running>();
    walker->ChangeState<Idle>();
    walker->ChangeState<Running>();
    // Running was entered twice with Idle in between, and both visits count on the same object.
    // Asking for a state that was not added gives null.
    EXPECT_EQ(walker->GetState<Running>()->enters, 2);
    EXPECT_EQ(walker->GetState<Unlisted>(), nullptr);
}

TEST_F(StateMachineTest, TimeInCurrentStateCountsScaledGameTime) {
    rt.time().timeScale = 0.5f;
    RunFor(1.f);
    // One real second at scale 0.5 is 0.5 s of game time. The tolerance allows for rounding when
    // many small frame steps are added up.
    EXPECT_NEAR(walker->TimeInCurrentState(), 0.5f, 1e-3f);
}
