// The ball on a small hand-built course, driven by an input script through the input system as
// a player's finger would: aim, fire, latch, swing forward, fire again; a shot at nothing tears
// and leaves the ball where it was.
// The same script gives the same event log twice.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "tests/support/GameRuntime.h"

namespace {

struct CourseRun {
    std::vector<std::string> lines;
    std::vector<engine::Vec3> path;  // the ball's position every 0.25 s
};

// Plays the course for `seconds` with `script`; the ball starts over the first block.
CourseRun Play(const std::string& script, float seconds, bool styleB = false) {
    engine::Runtime rt;
    auto* input = AddGameSubsystems(rt);
    engine::Log::SetLevel(engine::LogLevel::Off);
    rt.events().CaptureInMemory(true);
    rt.scenes().LoadBuildList();
    engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
    std::ifstream in(std::string(TETHERDASH_TEST_CONTENT_DIR) + "/ball/hook_course.json");
    const engine::Template course("ball/hook_course.json", nlohmann::json::parse(in));
    engine::Instantiate(course);
    engine::GameObject* rig = engine::Instantiate(*rt.assets().LoadTemplate("templates/ball/Ball"));
    Ball* ball = rig->GetComponentInChildren<Ball>();
    ball->transform()->SetPosition(engine::Vec3(0.f, 5.f, 0.f));
    ball->ApplyControlStyle(styleB);
    rt.Frame(1.f / 60);
    ball->MarkReadyForGame();
    input->SetScript(engine::InputScript::Parse(script, "course.txt"));
    CourseRun run;
    double nextSample = 0.0;
    while (rt.time().time < seconds) {
        rt.Frame(1.f / 60);
        if (rt.time().time >= nextSample) {
            run.path.push_back(ball->transform()->position());
            nextSample += 0.25;
        }
    }
    run.lines = rt.events().captured();
    return run;
}

int Count(const CourseRun& run, const std::string& kind, const std::string& text) {
    int n = 0;
    for (const auto& l : run.lines)
        n += l.find("\"kind\":\"" + kind + "\"") != std::string::npos && l.find(text) != std::string::npos;
    return n;
}

// Style A slingshot: drag back and down from where the finger lands to send the hook up-forward.
const char* TWO_SHOTS =
    "0.5 down 360 900\n0.55 move 330 940\n0.65 move 300 980\n0.8 up\n"
    "2.6 down 360 900\n2.65 move 320 935\n2.75 move 280 967\n2.9 up\n";

}  // namespace

TEST(HookCourseTest, HookAfterHookTheBallSwingsForward) {
    const CourseRun run = Play(TWO_SHOTS, 5.f);
    EXPECT_EQ(Count(run, "state", "\"to\":\"BallAiming\""), 2);
    EXPECT_EQ(Count(run, "state", "\"to\":\"BallShoot\""), 2);
    EXPECT_EQ(Count(run, "hook", "attach"), 2);
    EXPECT_EQ(Count(run, "rope", "tear"), 0);
    EXPECT_EQ(Count(run, "state", "BallKill"), 0);
    EXPECT_EQ(Count(run, "sound", "BallShoot"), 2);
    // Forward and up: the second shot carries the ball well past the first hold (z 8).
    float bestZ = 0.f, bestY = 0.f;
    for (const engine::Vec3& p : run.path) {
        bestZ = std::max(bestZ, p.z);
        bestY = std::max(bestY, p.y);
    }
    std::ostringstream path;
    for (const engine::Vec3& p : run.path) path << "(" << p.y << ", " << p.z << ") ";
    EXPECT_GT(bestZ, 14.f) << path.str();
    EXPECT_GT(bestY, 10.f) << path.str();
}

TEST(HookCourseTest, AShotAtNothingTearsAtItsReachAndTheBallFallsFree) {
    // Straight up-back: nothing there.
    const CourseRun run = Play("0.5 down 360 900\n0.6 move 460 1000\n0.8 up\n", 2.f);
    EXPECT_EQ(Count(run, "hook", "attach"), 0);
    EXPECT_EQ(Count(run, "rope", "tear"), 2);
    EXPECT_EQ(Count(run, "state", "\"from\":\"BallShoot\",\"to\":\"BallReadyToAim\""), 1);
    // The rope towed the ball after the hook until it tore; the miss does not fling it on: it
    // rises a little, drops back onto its block and stays near where it shot from (y 5, z 0).
    float highest = 0.f, farthest = 0.f;
    std::ostringstream path;
    for (const engine::Vec3& p : run.path) {
        highest = std::max(highest, p.y);
        farthest = std::max(farthest, std::abs(p.z));
        path << "(" << p.y << ", " << p.z << ") ";
    }
    EXPECT_LT(highest, 5.75f) << path.str();
    EXPECT_LT(farthest, 1.5f) << path.str();
}

TEST(HookCourseTest, TheSameScriptGivesTheSameEventLog) {
    const CourseRun a = Play(TWO_SHOTS, 3.5f);
    const CourseRun b = Play(TWO_SHOTS, 3.5f);
    ASSERT_GT(a.lines.size(), 20u);
    EXPECT_EQ(a.lines, b.lines);
}
