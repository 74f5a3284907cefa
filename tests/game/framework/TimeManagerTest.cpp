// Slow motion: presets set the time scale and a proportional physics step; timed slow-downs
// wait in scaled time and are replaced by any later slow-down or reset.
#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "game/framework/TimeManager.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;
using TC = Bindings::TimeConfig;

namespace {
struct TimeManagerTest : FrameworkTest {
    void SetUp() override {
        FrameworkTest::SetUp();
        // The first preset gives no numbers and so uses the defaults, which the tests below see as
        // scale 0.4 and a duration of 0.3 s. GoalVisit is listed twice to test which entry counts.
        const engine::Template t("test/time.json", nlohmann::json::parse(R"({
            "name": "TimeManager", "components": [{"type": "TimeManager", "m_TimeConfigDatas": [
                {"TimeConfig": "DefaultSlowMo"},
                {"TimeConfig": "GoalVisit", "SlowMotionTimeScale": 0.9, "SlowMotionDuration": 5},
                {"TimeConfig": "GoalVisit", "SlowMotionTimeScale": 0.25, "SlowMotionDuration": 0.5}]}]})"));
        time = engine::Instantiate(t)->GetComponent<TimeManager>();
        time->Init();
    }
    void ExpectScale(float s) {
        EXPECT_FLOAT_EQ(rt.time().timeScale, s);
        // The physics step shrinks with the scale, so the number of steps per real second stays
        // the same: at 0.4 the step is 0.008 s, and 0.4 / 0.008 is still 50.
        EXPECT_FLOAT_EQ(rt.time().fixedDeltaTime, 0.02f * s);
    }
    TimeManager* time = nullptr;
};
}  // namespace

TEST_F(TimeManagerTest, DefaultPresetSlowsUntilReset) {
    ExpectScale(1.f);
    time->SlowTime(TC::DefaultSlowMo);
    ExpectScale(0.4f);
    EXPECT_NEAR(rt.time().fixedDeltaTime, 0.008f, 1e-7f);
    // Two real seconds are 0.8 s of scaled time, well past the preset's 0.3 s, so this shows that
    // SlowTime starts no timer.
    RunFor(2.f);
    ExpectScale(0.4f);
    time->ResetTime();
    ExpectScale(1.f);
    time->ResetTime();  // nothing pending: only the scale
    ExpectScale(1.f);
}

TEST_F(TimeManagerTest, TimedSlowDownLastsItsDurationInScaledTime) {
    int called = 0;
    time->SlowTimeFor(TC::DefaultSlowMo, [&] { ++called; });
    // 0.3 s at scale 0.4 is 0.75 s of real time.
    RunFor(0.7f);
    ExpectScale(0.4f);
    EXPECT_EQ(called, 0);
    // The 0.7 s so far are 0.28 s of scaled time, just short of 0.3. This brings the total to 0.8
    // s, or 0.32 scaled, and the reset fires.
    RunFor(0.1f);
    ExpectScale(1.f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(time->HasPendingReset());
}

TEST_F(TimeManagerTest, LaterPresetOfTheSameNameWins) {
    time->SlowTime(TC::GoalVisit);
    // The second GoalVisit entry has 0.25 and the first 0.9, so the later one replaces the
    // earlier.
    ExpectScale(0.25f);
}

TEST_F(TimeManagerTest, LaterCallReplacesAPendingResetAndDropsItsCallback) {
    struct Case {
        const char* what;
        std::function<void(TimeManager*, int&)> then;
        float scaleAfterTwoSeconds;
        int secondCalls;
    };
    const Case cases[] = {
        {"SlowTime keeps it slowed", [](TimeManager* t, int&) { t->SlowTime(TC::DefaultSlowMo); }, 0.4f, 0},
        {"ResetTime", [](TimeManager* t, int&) { t->ResetTime(); }, 1.f, 0},
        {"another timed slow-down",
         [](TimeManager* t, int& n) { t->SlowTimeFor(TC::GoalVisit, [&n] { ++n; }); }, 1.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left behind, since the first one ends still slowed to 0.4.
        time->ResetTime();
        int first = 0, second = 0;
        time->SlowTimeFor(TC::DefaultSlowMo, [&] { ++first; });
        // This is only 0.04 s of scaled time, so the first slow-down is still pending when the
        // case's own call comes.
        RunFor(0.1f);
        c.then(time, second);
        // GoalVisit lasts 0.5 s at scale 0.25, which is 2 s of real time, so the run must not be
        // made shorter. The dropped callback would have fired within it too.
        RunFor(2.f);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, c.secondCalls);
        EXPECT_FLOAT_EQ(rt.time().timeScale, c.scaleAfterTwoSeconds);
    }
}

TEST_F(TimeManagerTest, MissingPresetIsReportedAndChangesNothing) {
    const engine::Template t(
        "test/time.json",
        nlohmann::json::parse(
            R"({"name": "T", "components": [{"type": "TimeManager", "m_TimeConfigDatas": [{"TimeConfig": "DefaultSlowMo"}]}]})"));
    // A second manager without a GoalVisit preset, separate from the fixture's, which has one.
    TimeManager* partial = engine::Instantiate(t)->GetComponent<TimeManager>();
    partial->Init();
    bool called = false;
    testing::internal::CaptureStderr();
    partial->SlowTimeFor(TC::GoalVisit, [&] { called = true; });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("TimeManager: no preset for GoalVisit"), std::string::npos) << err;
    ExpectScale(1.f);
    // Running on for a second shows that the callback is dropped, not just delayed.
    RunFor(1.f);
    EXPECT_FALSE(called);
}
