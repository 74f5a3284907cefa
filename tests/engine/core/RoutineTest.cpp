/*
 * Runs coroutines on a component and steps the Runtime in frames of 1/60 s to see when they
 * resume. The tests cover waits in game time, real time and fixed steps, a routine awaiting
 * another one, and what happens when the host object is switched off. Results leave the routines
 * through variables captured by reference or passed as pointers, so these must outlive the routine
 * that writes them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Has no behaviour of its own; it is there because a routine is started on a component and stops
// with it.
class Host : public Component {};

struct RoutineTest : ::testing::Test {
    void SetUp() override { Log::SetLevel(LogLevel::Error); }
    Runtime rt;
    // Runs frames of 1/60 s until `seconds` of real time passed.
    void RunReal(double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a product just below a whole number
        // does not lose a frame: 0.1 s gives 6 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) rt.Frame(1.f / 60);
    }
};

Routine WaitThenMark(float seconds, bool realtime, double* doneAt) {
    if (realtime) {
        co_await WaitForSecondsRealtime{seconds};
    } else {
        co_await WaitForSeconds{seconds};
    }
    *doneAt = Runtime::Get().time().unscaledTime;
}
}  // namespace

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    struct Case {
        float scale;
        bool realtime;
        double expectRealSeconds;  // when the routine ends, in real seconds
    };
    // At scale 0.5 one second of game time takes two real seconds. At scale 0 game time stands
    // still, so only the real-time wait can end.
    const Case cases[] = {{1.f, false, 1.0}, {0.5f, false, 2.0}, {0.f, true, 1.0}, {0.25f, true, 1.0}};
    for (const Case& c : cases) {
        Runtime local;  // current while it lives
        local.time().timeScale = c.scale;
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        // A negative value means the routine has not finished; the loop below stops on it or after
        // 180 frames, which is 3 s.
        double doneAt = -1;
        host->StartCoroutine(WaitThenMark(1.f, c.realtime, &doneAt));
        for (int i = 0; i < 60 * 3 && doneAt < 0; ++i) local.Frame(1.f / 60);
        // A wait can end only on a frame, so one and a half frames, 0.025 s, are allowed either
        // way.
        EXPECT_NEAR(doneAt, c.expectRealSeconds, 1.5 / 60) << "scale " << c.scale << " realtime " << c.realtime;
    }
}

TEST_F(RoutineTest, RoutinesStopWithTheirHostAndNestedRoutinesRunToTheirEnd) {
    std::vector<std::string> log;
    // The captures live in the lambda, not in the routine, so child and parent must stay in scope
    // for as long as their routines run.
    auto child = [&]() -> Routine {
        log.push_back("child start");
        co_await NextFrame{};
        log.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        log.push_back("parent after child");
        co_await WaitForSeconds{10.f};
        log.push_back("never");
    };
    GameObject* go = GameObject::Create("host");
    auto* host = go->AddComponent<Host>();
    // The routine runs up to its first wait inside this call, through the nested child, so "child
    // start" is logged before any frame.
    host->StartCoroutine(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
    RunReal(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent after child"}));
    // Switching the object off drops its routines for good. Switching it on again does not bring
    // them back: 11 s is longer than the 10 s wait, and "never" must still be absent.
    go->SetActive(false);
    EXPECT_EQ(rt.RoutineCount(), 0u);
    go->SetActive(true);
    RunReal(11);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(RoutineTest, FixedStepWaitsResumeOncePerPhysicsStep) {
    int steps = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate{};
            ++steps;
        }
    };
    GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(counter());
    RunReal(1.0);
    EXPECT_EQ(steps, 50);  // 0.02 s steps
    EXPECT_EQ(rt.time().fixedStepCount, 50u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    GameObject* go = GameObject::Create("host");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    bool ran = false;
    auto r = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // The id 0 means the routine was not started. Calling r() only creates the routine; its body
    // runs once it is started, which is why ran stays false.
    EXPECT_EQ(host->StartCoroutine(r()), 0u);
    EXPECT_FALSE(ran);
}
