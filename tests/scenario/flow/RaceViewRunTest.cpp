// Every shipped level played by the autoplay bot and by a newcomer's rhythm in the real game
// scene, watched the way a player watches it at a 720x1280 window: nothing drawn solid stands
// between the camera and the ball, the track ahead and the ball stay readable (for the bot), and
// the ball never rides on top of the hook beams, blocks and posts for long.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RendererQuery.h"
#include "game/ball/BallHook.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/levels/HCLevelConfig.h"
#include "game/presentation/CameraSwitcher.h"
#include "tests/scenario/flow/FlowRun.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

// A solid, drawn, opaque surface the line of sight from `eye` to `to` passes through, in its
// collider and in its drawn mesh (a rounded beam's collider has corners its mesh lacks).
bool HidesWhatIsBehind(const engine::Collider& c, const engine::Vec3& eye, const engine::Vec3& to) {
    if (c.isTrigger()) return false;
    const auto* r = c.GetComponent<engine::MeshRenderer>();
    return r && r->isActiveAndEnabled() && !r->MaterialAt(0)->isTransparent() &&
           engine::SegmentCrossesRenderer(*r, eye, to);
}

// The line along the tops of the hooks' holds overhead (beams, blocks, posts) at z: over a hold,
// its top; between two holds in a row, the line from one top to the other (the track climbs and
// drops). Elsewhere none.
float RoofLineAt(engine::Runtime& rt, float z) {
    constexpr float BALL = 0.5f;
    constexpr float ROW = 10.f;  // farther apart than this, two holds are not one roof
    struct Top {
        float z = 0.f, y = 0.f;
        bool over = false, found = false;
    } behind, ahead;
    for (engine::Collider* c : rt.FindObjectsOfType<engine::Collider>()) {
        const engine::Transform* holder = c->transform()->parent();
        const std::string& kind = holder ? holder->gameObject()->name : std::string();
        if (kind != "HookBeam" && kind != "HookBlock" && kind != "HookPost") continue;
        if (c->gameObject()->name.rfind("Roof", 0) == 0) continue;  // the hold itself, not its cap
        const engine::Bounds b = c->bounds();
        const Top top{b.center().z, b.max.y, z >= b.min.z - BALL && z <= b.max.z + BALL, true};
        if (top.over) return top.y;
        Top& side = top.z <= z ? behind : ahead;
        if (!side.found || std::abs(top.z - z) < std::abs(side.z - z)) side = top;
    }
    if (behind.found && ahead.found && ahead.z - behind.z <= ROW)
        return behind.y + (ahead.y - behind.y) * (z - behind.z) / (ahead.z - behind.z);
    return 1e9f;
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
            if (!HidesWhatIsBehind(*hit.collider, eye, eye + glm::normalize(p - eye) * toBall)) continue;
            if (hiddenFrames++ == 0) firstHidden = hit.collider->gameObject()->name + " at z " + std::to_string(p.z);
        }
        if (cam->WorldToViewportPoint(p + engine::Vec3(0.f, 0.f, 20.f)).x > 1.f) ++shortAheadFrames;
        // The ball's width across the screen, whichever way the live camera looks.
        const engine::Vec3 side = 0.5f * cam->transform()->right();
        smallestBall = std::min(smallestBall, glm::length(engine::Vec2(cam->WorldToScreenPoint(p + side)) -
                                                          engine::Vec2(cam->WorldToScreenPoint(p - side))));
        const bool onTop = p.y - 0.5f > RoofLineAt(rt, p.z);
        const double now = rt.time().time;
        if (!onTop) onTopSince = -1.0;
        if (onTop && onTopSince < 0.0) onTopSince = now;
        if (onTopSince >= 0.0) longestOnTop = std::max(longestOnTop, now - onTopSince);
    }
};

// Every level file the shipped level lists name (the campaign and the space visits), each once.
std::vector<std::string> ShippedLevels() {
    std::vector<std::string> files;
    std::set<std::string> seen;
    for (const char* list : {"/config/levels/Default.json", "/config/levels/Rocket.json"}) {
        const auto j = nlohmann::json::parse(std::ifstream(std::string(TETHERDASH_CONTENT_DIR) + list));
        for (const auto& entry : j.at("LevelDatas")) {
            const std::string level = entry.at("Level").get<std::string>();
            if (seen.insert(level).second) files.push_back(level);
        }
    }
    return files;
}

// "levels/campaign/Race071" -> "campaign_Race071".
std::string LevelTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(info.param.find('/') + 1);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

struct RaceView : FlowDataDirTest, ::testing::WithParamInterface<std::string> {
    // The shipped level of the row, opened on its merge screen.
    void Open(FlowRun& run) {
        run.levels().SetOverrideLevelConfig(run.rt->assets().Load<HCLevelConfig>(GetParam()), false);
        run.rt->scenes().LoadScene(1);
        run.RunFor(0.5f);
    }
};

}  // namespace

// The bot's race, and a newcomer's rhythm on the same level, each in a game of its own.
TEST_P(RaceView, TheBotsRaceAndARhythmPlayersStayInViewAndOffTheRoof) {
    {
        SCOPED_TRACE("the bot");
        FlowRun run(dir);
        auto* bot = run.rt->AddSubsystem(std::make_unique<tetherdash::AutoplayBot>(1));
        Open(run);
        Watch w;
        const double end = run.rt->time().time + 240.0;  // the longest races take over two minutes
        size_t linesRead = run.rt->events().captured().size();
        for (int frame = 0; !bot->finished() && run.rt->time().time < end; ++frame) {
            run.rt->Frame(1.f / 60);
            // Back from a space visit the level is built again around the ball where it left: the
            // view must be on it from the first frame, so that frame is always looked at.
            bool returned = false;
            const std::vector<std::string>& lines = run.rt->events().captured();
            for (; linesRead < lines.size(); ++linesRead)
                returned |= lines[linesRead].find("\"action\":\"return\"") != std::string::npos;
            if ((frame % 3 == 0 || returned) && run.ball()) w.Look(*run.rt, *run.ball());
        }
        ASSERT_TRUE(bot->finished()) << bot->Summary();
        EXPECT_EQ(w.hiddenFrames, 0) << "first: " << w.firstHidden;
        EXPECT_EQ(w.shortAheadFrames, 0);
        EXPECT_GE(w.smallestBall, 24.f);
        EXPECT_LE(w.longestOnTop, 2.0);
    }
    {
        // A newcomer's rhythm: the same pull down and back, let go, again and again, which throws
        // the ball up and forward at the beams. It need not win; it must not end up riding on
        // them, and every shot that misses must not keep it up there.
        SCOPED_TRACE("a rhythm player");
        FlowRun run(dir + "/rhythm");
        Open(run);
        run.PressPlay();
        Watch w;
        const engine::Vec2 from(360.f, 800.f), to(290.f, 880.f);
        for (int shot = 0; shot < 30; ++shot) {
            run.input->PointerDown(1, from);
            run.RunFor(0.05f);
            run.input->PointerMove(1, to);
            run.RunFor(0.15f);
            run.input->PointerUp(1);
            for (int frame = 0; frame < 54; ++frame) {
                run.rt->Frame(1.f / 60);
                if (frame % 3 == 0 && run.ball()) w.Look(*run.rt, *run.ball());
            }
        }
        EXPECT_LE(w.longestOnTop, 2.0);
        EXPECT_EQ(w.hiddenFrames, 0) << "first: " << w.firstHidden;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, RaceView, ::testing::ValuesIn(ShippedLevels()),
                         LevelTestName);
