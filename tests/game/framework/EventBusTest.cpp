// The event bus: synchronous delivery in subscription order, duplicates, removal by a freshly
// made callback, changes to the listener list while an event is being raised, nested events,
// the event log and the configured calls of the companion.
#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;
using Strings = std::vector<std::string>;
using Events = Bindings::Events;

namespace {

// A scene object that listens the way the game's components do.
class Listener : public engine::Component {
public:
    std::string label;
    EventManager* bus = nullptr;
    // Runs after the call has been recorded, so what a test does here (unsubscribe, destroy, raise
    // again) comes after this listener's own entry in Calls().
    std::function<void()> onHeard;
    void OnLevelLoaded(const std::any& data) {
        std::string text = label;
        // The pointer form of any_cast gives null instead of throwing when the data is empty or
        // not an int. A trigger with 7 records "a:7", one without data just "a".
        if (const int* n = std::any_cast<int>(&data)) text += ":" + std::to_string(*n);
        Calls().push_back(text);
        if (onHeard) onHeard();
    }
    // Both methods build a new callback on each call. Removal works because the bus compares
    // target and method, not the callback object.
    void Subscribe() { bus->StartListening(Events::OnLevelLoaded, {this, &Listener::OnLevelLoaded}); }
    void Unsubscribe() { bus->StopListening(Events::OnLevelLoaded, {this, &Listener::OnLevelLoaded}); }
};

struct EventBusTest : FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("EventManager");
        // The bus and its companion share one object. Init comes last: before it the bus has no
        // events to hold listeners and only reports an error.
        bus = go->AddComponent<EventManager>();
        go->AddComponent<EventDelegateManager>();
        bus->Init();
    }
    Listener* Make(const std::string& label) {
        // One object per listener, so a test can destroy a single listener and leave the others on
        // the bus.
        auto* l = engine::GameObject::Create(label)->AddComponent<Listener>();
        l->label = label;
        l->bus = bus;
        return l;
    }
    EventManager* bus = nullptr;
};

}  // namespace

TEST_F(EventBusTest, ListenersRunInOrderAndDuplicatesRunTwice) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    a->Subscribe();
    b->Subscribe();
    a->Subscribe();
    bus->TriggerEvent(Events::OnLevelLoaded, 7);
    // The second subscription of a goes to the end instead of being merged with the first or
    // placed next to it.
    EXPECT_EQ(Calls(), (Strings{"a:7", "b:7", "a:7"}));
}

TEST_F(EventBusTest, FreshCallbackForTheSameHandlerRemovesTheLatestSubscription) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    a->Subscribe();
    b->Subscribe();
    a->Subscribe();
    // The list is a, b, a and the last a goes, leaving a, b. Removing the first one instead would
    // give b, a, which the next check would catch.
    a->Unsubscribe();
    bus->TriggerEvent(Events::OnLevelLoaded);
    EXPECT_EQ(Calls(), (Strings{"a", "b"}));
    Calls().clear();
    a->Unsubscribe();
    a->Unsubscribe();  // never added any more: nothing happens
    bus->StopListening(Events::OnGameEnd, {a, &Listener::OnLevelLoaded});  // no event object
    bus->TriggerEvent(Events::OnLevelLoaded);
    EXPECT_EQ(Calls(), (Strings{"b"}));
}

TEST_F(EventBusTest, OtherTargetsAndLambdasAreNotRemovedByMistake) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    a->Subscribe();
    bus->StartListening(Events::OnLevelLoaded, [](const std::any&) { Calls().push_back("free"); });
    // The method is the same but the target is b, so a has to stay; both parts must match for a
    // removal.
    bus->StopListening(Events::OnLevelLoaded, {b, &Listener::OnLevelLoaded});
    // A lambda has no target and method to compare, so a new one never matches the one added
    // above. To end such a subscription, keep the token from Listen.
    bus->StopListening(Events::OnLevelLoaded, [](const std::any&) {});
    bus->TriggerEvent(Events::OnLevelLoaded);
    EXPECT_EQ(Calls(), (Strings{"a", "free"}));
}

TEST_F(EventBusTest, HandlerDeclaredInABaseClassIsTheSameListenerThroughEitherPointer) {
    struct Special : Listener {};
    auto* s = engine::GameObject::Create("s")->AddComponent<Special>();
    s->label = "s";
    // Subscribed through Special* and removed below through Listener*. Both must come down to the
    // same target and method; otherwise the second trigger would record another "s".
    bus->StartListening(Events::OnLevelLoaded, {s, &Listener::OnLevelLoaded});
    bus->TriggerEvent(Events::OnLevelLoaded);
    bus->StopListening(Events::OnLevelLoaded, {static_cast<Listener*>(s), &Listener::OnLevelLoaded});
    bus->TriggerEvent(Events::OnLevelLoaded);
    EXPECT_EQ(Calls(), (Strings{"s"}));
    bus->StartListening(Events::OnLevelLoaded, {static_cast<Listener*>(nullptr), &Listener::OnLevelLoaded});
    bus->TriggerEvent(Events::OnLevelLoaded);  // an empty callback is never added
    EXPECT_EQ(Calls(), (Strings{"s"}));
}

TEST_F(EventBusTest, ChangesDuringATrigger) {
    struct Case {
        const char* what;
        // Runs inside a's handler during the first trigger, when a has been recorded and b and c
        // are still to come.
        std::function<void(Listener* a, Listener* b, Listener* c)> duringA;
        Strings first;   // calls of the trigger that made the change
        Strings second;  // calls of the next trigger
    };
    // A removal counts at once, even for a listener that has not had its turn, while an addition
    // waits for the next trigger: in the last case b is added during the first raise but runs
    // twice only in the second.
    const Case cases[] = {
        {"a removes itself",
         [](Listener* a, Listener*, Listener*) { a->Unsubscribe(); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"a removes b before it ran",
         [](Listener*, Listener* b, Listener*) { b->Unsubscribe(); },
         {"a", "c"},
         {"a", "c"}},
        {"a destroys b at once",
         [](Listener*, Listener* b, Listener*) { engine::DestroyImmediate(b->gameObject()); },
         {"a", "c"},
         {"a", "c"}},
        {"a adds b again",
         [](Listener*, Listener* b, Listener*) { b->Subscribe(); },
         {"a", "b", "c"},
         {"a", "b", "c", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting the bus over drops the subscriptions of the previous case, including those of a
        // listener that is not destroyed below.
        bus->Init();  // a fresh, empty map
        Calls().clear();
        Listener* a = Make("a");
        Listener* b = Make("b");
        Listener* lc = Make("c");
        a->Subscribe();
        b->Subscribe();
        lc->Subscribe();
        bool once = true;
        a->onHeard = [&] {
            // The change is made in the first trigger only. Repeated in the second, "a adds b
            // again" would keep adding entries and the second list would no longer show the effect
            // of one change.
            if (once) c.duringA(a, b, lc);
            once = false;
        };
        bus->TriggerEvent(Events::OnLevelLoaded);
        EXPECT_EQ(Calls(), c.first);
        Calls().clear();
        bus->TriggerEvent(Events::OnLevelLoaded);
        EXPECT_EQ(Calls(), c.second);
        // b is left out because one case has already destroyed it, and its pointer must not be
        // used after that.
        for (engine::GameObject* go : {a->gameObject(), lc->gameObject()}) engine::DestroyImmediate(go);
    }
}

TEST_F(EventBusTest, TokensEndExactlyTheirOwnSubscription) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    auto heard = [](Listener* l) -> VexloEvent::Listener { return {l, &Listener::OnLevelLoaded}; };
    engine::Subscription first = bus->Listen(Events::OnLevelLoaded, heard(a));
    engine::Subscription second = bus->Listen(Events::OnLevelLoaded, heard(a));  // the same handler again
    engine::Subscription ofB = bus->Listen(Events::OnLevelLoaded, heard(b));
    // The list is a, a, b. Dropping the first token leaves the later a and b, so each still runs
    // once.
    first.Reset();  // the earlier of two equal subscriptions: a fresh callback could only end the latest
    bus->TriggerEvent(Events::OnLevelLoaded);
    EXPECT_EQ(Calls(), (Strings{"a", "b"}));

    // Dropped inside a raise before its listener ran: that listener is skipped at once.
    Calls().clear();
    // Assigning an empty token ends b's subscription while a is running, before b's turn. Both
    // triggers therefore record a alone.
    a->onHeard = [&] { ofB = {}; };
    bus->TriggerEvent(Events::OnLevelLoaded);
    bus->TriggerEvent(Events::OnLevelLoaded);
    EXPECT_EQ(Calls(), (Strings{"a", "a"}));

    // A token kept past its event (the bus starts over) ends nothing when dropped.
    bus->Init();
    EXPECT_FALSE(second.Active());
    // The token has to be held in a variable: dropping it ends the subscription. Resetting the old
    // token afterwards must not touch this new one, though handler and event are the same.
    engine::Subscription again = bus->Listen(Events::OnLevelLoaded, heard(a));
    second.Reset();
    Calls().clear();
    bus->TriggerEvent(Events::OnLevelLoaded);
    EXPECT_EQ(Calls(), (Strings{"a"}));
}

TEST_F(EventBusTest, NestedTriggerRunsItsListenersBeforeReturningAndBothAreLogged) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    a->Subscribe();
    b->Subscribe();
    bool nested = false;
    a->onHeard = [&] {
        // The nested trigger calls a again; without this guard, set before the trigger, it would
        // recurse without end.
        if (nested) return;
        nested = true;
        bus->TriggerEvent(Events::OnLevelLoaded, 2);
    };
    bus->TriggerEvent(Events::OnLevelLoaded, 1);
    // The outer raise records a:1 and then waits inside a's handler while the nested one runs both
    // listeners with 2. Only then does b get the outer 1.
    EXPECT_EQ(Calls(), (Strings{"a:1", "a:2", "b:2", "b:1"}));
    const Strings lines = Lines("event");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"name\":\"OnLevelLoaded\""), std::string::npos) << lines[0];
}

TEST_F(EventBusTest, EveryTriggerIsLoggedWithItsMemberNameListenedOrNot) {
    bus->TriggerEvent(Events::OnPlayerSpawnedAtCheckpoint);
    bus->TriggerEvent(Events::OnGameStart);
    const Strings lines = Lines("event");
    // Nobody listens to either event, yet both are in the log, in the order they were raised.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"name\":\"OnPlayerSpawnedAtCheckpoint\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"name\":\"OnGameStart\""), std::string::npos);
}

TEST_F(EventBusTest, ListenerOfADestroyedObjectIsNeverCalled) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    a->Subscribe();
    b->Subscribe();
    // The bus still has a's entry at this point; it has to notice that the target is gone and skip
    // it, without keeping b from running.
    engine::DestroyImmediate(a->gameObject());  // without unsubscribing
    bus->TriggerEvent(Events::OnLevelLoaded);
    EXPECT_EQ(Calls(), (Strings{"b"}));
}

TEST_F(EventBusTest, UseBeforeInitIsReportedNotCrashed) {
    // A separate bus that never gets Init, since the fixture's own has already been initialised.
    // The report names both the call and the event member.
    auto* early = engine::GameObject::Create("Early")->AddComponent<EventManager>();
    testing::internal::CaptureStderr();
    early->TriggerEvent(Events::OnGameStart);
    early->StartListening(Events::OnGameStart, [](const std::any&) { Calls().push_back("heard"); });
    early->StopListening(Events::OnGameStart, [](const std::any&) {});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("EventManager.TriggerEvent(OnGameStart) before Init()"), std::string::npos) << err;
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventBusTest, FillAllAvailableEventsListsEveryMember) {
    bus->FillAllAvailableEvents();
    // Count, first and last name follow the declaration of Bindings::Events, so a member added
    // there changes these checks as well.
    ASSERT_EQ(bus->AllAvailableEvents.size(), 11u);
    EXPECT_EQ(bus->AllAvailableEvents.front(), "OnGameStart");
    EXPECT_EQ(bus->AllAvailableEvents.back(), "OnMagnetPowerInteraction");
}

TEST_F(EventBusTest, ConfiguredCallsRunUnderTheirEventName) {
    // Calls are picked by mEventName and their targets found by the names of the children.
    // OnGameEnd has two entries, and one trigger must run both: Door is switched off and Crate
    // destroyed.
    const engine::Template t("test/delegates.json", nlohmann::json::parse(R"({
        "name": "Bus",
        "components": [{"type": "EventManager"}, {"type": "EventDelegateManager", "events": [
            {"mEventName": "OnGameStart", "m_Target": "Door", "m_Method": "SetActive", "m_BoolArgument": true},
            {"mEventName": "OnGameEnd", "m_Target": "Door", "m_Method": "SetActive", "m_BoolArgument": false},
            {"mEventName": "OnGameEnd", "m_Target": "Crate", "m_Method": "Destroy"}]}],
        "children": [{"name": "Door", "active": false}, {"name": "Crate"}]
    })"));
    engine::GameObject* root = engine::Instantiate(t);
    auto* events = root->GetComponent<EventManager>();
    events->Init();
    engine::GameObject* door = root->children()[0].get();
    events->TriggerEvent(Events::OnGameStart);
    EXPECT_TRUE(door->activeSelf());
    events->TriggerEvent(Events::OnGameEnd);
    EXPECT_FALSE(door->activeSelf());
    // Destroy does not take the object away at once, unlike DestroyImmediate; a frame has to pass
    // before only Door is left.
    rt.Frame(1.f / 60);
    EXPECT_EQ(root->children().size(), 1u);
}

namespace {
// Subscribes when enabled and unsubscribes when disabled, as every subscriber in the game does.
class SceneListener : public engine::Component {
public:
    // Kept from OnEnable so that OnDisable leaves the same bus it joined. It is null if the
    // component was never enabled, which OnDisable checks.
    EventManager* m_EventManager = nullptr;
    void OnEnable() override {
        m_EventManager = VexloSDK::Instance()->GetManager<EventManager>();
        m_EventManager->StartListening(Events::OnGameStart, {this, &SceneListener::OnGameStart});
    }
    void OnDisable() override {
        if (m_EventManager)
            m_EventManager->StopListening(Events::OnGameStart, {this, &SceneListener::OnGameStart});
    }
    virtual void OnGameStart(const std::any&) { Calls().push_back("heard"); }
};
}  // namespace

TEST_F(EventBusTest, SceneSubscribersLeaveThePersistentBusWhenTheirSceneGoes) {
    rt.scenes().LoadScene("Boot");
    rt.scenes().LoadScene("Game");
    Calls().clear();
    engine::GameObject::Create("Listener")->AddComponent<SceneListener>();
    // This local bus hides the fixture's member: it is the one VexloSDK holds, and it is used
    // again after the switch to "Empty" because it outlives the scene.
    EventManager* bus = VexloSDK::Instance()->GetManager<EventManager>();
    bus->TriggerEvent(Events::OnGameStart);
    // Leaving the scene disables the listener, which unsubscribes in OnDisable. The second trigger
    // therefore adds nothing and "heard" is recorded once.
    rt.scenes().LoadScene("Empty");
    bus->TriggerEvent(Events::OnGameStart);
    EXPECT_EQ(Calls(), (Strings{"heard"}));
}
