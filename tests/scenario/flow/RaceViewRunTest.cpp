// Every shipped level played by the autoplay bot in the real game scene, watched the way a
// player watches it at a 720x1280 window: nothing drawn solid stands between the camera and the
// ball, the track ahead and the ball stay readable, and the ball never rides on top of the hook
// beams for long.
#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/levels/HCLevelConfig.h"
#include "game/presentation/CameraSwitcher.h"
#include "tests/scenario/flow/FlowRun.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

// A solid, drawn, opaque surface: what hides a ball behind it.
bool HidesWhatIsBehind(const engine::Collider& c) {
    if (c.isTrigger()) return false;
    const auto* r = c.GetComponent<engine::MeshRenderer>();
    return r && r->isActiveAndEnabled() && !r->MaterialAt(0)->isTransparent();
}

// The line along the tops of the hook beams at z: between the nearest beam behind and the
// nearest ahead (the track climbs and drops), or the nearest one past either end.
float BeamLineAt(engine::Runtime& rt, float z) {
    struct Top {
        float z = 0.f, y = 0.f;
        bool found = false;
    } behind, ahead;
    for (engine::Transform* t : rt.FindObjectsOfType<engine::Transform>()) {
        if (t->gameObject()->name != "Bar" || !t->parent() || t->parent()->gameObject()->name != "HookBeam")
            continue;
        const Top top{t->position().z, t->position().y + 0.5f * t->lossyScale().y, true};
        Top& side = top.z <= z ? behind : ahead;
        if (!side.found || std::abs(top.z - z) < std::abs(side.z - z)) side = top;
    }
    if (!behind.found) return ahead.found ? ahead.y : 1e9f;
    if (!ahead.found || ahead.z - behind.z < 1e-3f) return behind.y;
    return behind.y + (ahead.y - behind.y) * (z - behind.z) / (ahead.z - behind.z);
}

// What a watcher saw over a run, sampled every third frame while the ball races.
struct Watch {
    int hiddenFrames = 0;
    std::string firstHidden;
    int shortAheadFrames = 0;
    float smallestBall = 1e9f;
    double longestOnTop = 0.0;
    double onTopSince = -1.0;

    void Look(engine::Runtime& rt, Ball& ball) {
        const engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        if (!ball.IsInState<BallReadyToAim>() && !ball.IsInState<BallAiming>() && !ball.IsInState<BallShoot>())
            return;
        const engine::Vec3 p = ball.transform()->position();
        const engine::Vec3 eye = cam->transform()->position();
        const float toBall = glm::length(p - eye) - 0.5f;
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(eye, glm::normalize(p - eye), toBall)) {
            if (hit.collider->transform()->IsChildOf(ball.transform()->parent())) continue;
            if (!HidesWhatIsBehind(*hit.collider)) continue;
            if (hiddenFrames++ == 0) firstHidden = hit.collider->gameObject()->name + " at z " + std::to_string(p.z);
        }
        if (cam->WorldToViewportPoint(p + engine::Vec3(0.f, 0.f, 20.f)).x > 1.f) ++shortAheadFrames;
        smallestBall = std::min(smallestBall, cam->WorldToScreenPoint(p + engine::Vec3(0.f, 0.f, 0.5f)).x -
                                                  cam->WorldToScreenPoint(p - engine::Vec3(0.f, 0.f, 0.5f)).x);
        const bool onTop = p.y - 0.5f > BeamLineAt(rt, p.z);
        const double now = rt.time().time;
        if (!onTop) onTopSince = -1.0;
        if (onTop && onTopSince < 0.0) onTopSince = now;
        if (onTopSince >= 0.0) longestOnTop = std::max(longestOnTop, now - onTopSince);
    }
};

struct RaceView : FlowDataDirTest, ::testing::WithParamInterface<int> {
    // The shipped level of the row, opened on its merge screen.
    void Open(FlowRun& run) {
        const std::string file = "levels/Level" + std::to_string(GetParam()) + ".json";
        run.levels().SetOverrideLevelConfig(run.rt->assets().Load<HCLevelConfig>(file), false);
        run.rt->scenes().LoadScene(1);
        run.RunFor(0.5f);
    }
};

}  // namespace

TEST_P(RaceView, TheBotsRaceStaysInViewAndOffTheRoof) {
    FlowRun run(dir);
    auto* bot = run.rt->AddSubsystem(std::make_unique<tetherdash::AutoplayBot>(1));
    Open(run);
    Watch w;
    const double end = run.rt->time().time + 90.0;
    for (int frame = 0; !bot->finished() && run.rt->time().time < end; ++frame) {
        run.rt->Frame(1.f / 60);
        if (frame % 3 == 0 && run.ball()) w.Look(*run.rt, *run.ball());
    }
    ASSERT_TRUE(bot->finished()) << bot->Summary();
    EXPECT_EQ(w.hiddenFrames, 0) << "first: " << w.firstHidden;
    EXPECT_EQ(w.shortAheadFrames, 0);
    EXPECT_GE(w.smallestBall, 24.f);
    EXPECT_LE(w.longestOnTop, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceView, ::testing::Range(1, 7), [](const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
});
