// The shipped levels as the ball meets them: every piece's path meshes become colliders where the
// pieces were chained, so walking the race line of each level finds ground or the kill floor
// below every point, a hookable surface within rope reach ahead, and a stop wall at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplinePathMesh.h"
#include "game/framework/PhysicsLayer.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/HCLevelObject.h"
#include "game/levels/LevelListSO.h"
#include "game/levels/PathMeshGeometry.h"
#include "game/track/IObstacle.h"

using engine::LayerMask;
using engine::Vec3;
using Vexlo::Tech::PhysicsLayer;

namespace {

// Where the ball hangs above the ground line, and how far its rope reaches (rest length 1.2
// times the strain at which it tears, less a margin).
constexpr float HANG_HEIGHT = 4.f;
constexpr float HOOK_REACH = 12.f;

struct TrackGeometryTest : ::testing::Test {
    TrackGeometryTest() {
        engine::Log::SetLevel(engine::LogLevel::Error);
        rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
        config = rt.assets().Load<GameConfig>("config/GameConfig");
        config->Init();
    }
    engine::Transform* Build(const std::string& level) {
        engine::Transform* root = rt.assets().Load<HCLevelConfig>(level)->BuildLevel(*config);
        rt.Frame(0.021f);  // one physics step: static colliders take the poses the chain gave them
        return root;
    }
    engine::Runtime rt;
    std::shared_ptr<GameConfig> config;
};

// A hookable surface that is not the ground (a plain hook surface, or an obstacle a hook latches
// to), ahead of `from` along the race and within reach.
bool HookPointAhead(const Vec3& from) {
    const LayerMask mask(LayerMask::Of(PhysicsLayer::HOOK_ATTACH_LAYER).value |
                         LayerMask::Of(PhysicsLayer::INTERACTABLE).value);
    for (engine::Collider* c : engine::Physics::OverlapSphere(from, HOOK_REACH, mask)) {
        const engine::GameObject& go = *c->gameObject();
        if (go.layer() == PhysicsLayer::HOOK_ATTACH_LAYER && go.CompareTag("Ground")) continue;
        if (go.layer() == PhysicsLayer::INTERACTABLE) {
            const IObstacle* obstacle = go.GetComponent<IObstacle>();
            if (!obstacle || !obstacle->CanHookLatch()) continue;
        }
        if (c->bounds().max.z > from.z + 2.f) return true;
    }
    return false;
}

}  // namespace

TEST_F(TrackGeometryTest, EveryShippedLevelCanBeRiddenFromStartToTheStopWall) {
    auto list = rt.assets().Load<LevelListSO>("config/levels/Default");
    ASSERT_GE(list->LevelDatas.size(), 6u);
    for (const auto& entry : list->LevelDatas) {
        const std::string level = entry.Level.path();
        engine::Transform* root = Build(level);
        // Past the finish trigger the level is over: no more hooks needed.
        // A hard stop or the start of a bonus run.
        engine::GameObject* gate = rt.Find("HardStopFinish");
        if (!gate) gate = rt.Find("BonusStart");
        ASSERT_NE(gate, nullptr) << level;
        const float gateZ = gate->transform()->position().z;
        int groundHits = 0, points = 0;
        Vec3 last(0.f), lastForward(0.f, 0.f, 1.f);
        for (int i = 0; i < root->childCount(); ++i) {
            // The pieces, in chain order; coin lines and camera zones follow them.
            auto* piece = root->GetChild(i)->gameObject()->GetComponent<HCLevelObject>();
            if (!piece) continue;
            engine::SplineComputer* spline = piece->Spline();
            const float length = spline->CalculateLength();
            for (float d = 0.5f; d < length; d += 1.f, ++points) {
                const engine::SplineSample s = spline->EvaluateAtDistance(d);
                const Vec3 above = s.position + s.up * 3.f;
                engine::RaycastHit hit;
                // Obstacles and slides may stand in between; under them is ground or the kill floor.
                const LayerMask floors(LayerMask::Of(PhysicsLayer::HOOK_ATTACH_LAYER).value |
                                       LayerMask::Of(PhysicsLayer::BALL_KILL_LAYER).value);
                ASSERT_TRUE(engine::Physics::Raycast(above, -s.up, 40.f, floors, &hit))
                    << level << " piece " << i << " at " << d << ": nothing below the race line";
                const engine::GameObject& below = *hit.collider->gameObject();
                const bool ground =
                    below.layer() == PhysicsLayer::HOOK_ATTACH_LAYER && below.CompareTag("Ground");
                const bool kill = below.layer() == PhysicsLayer::BALL_KILL_LAYER;
                EXPECT_TRUE(ground || kill) << level << " piece " << i << " at " << d << ": " << below.name;
                groundHits += ground;
                EXPECT_TRUE(engine::Physics::Raycast(above, -s.up, 40.f,
                                                     LayerMask::Of(PhysicsLayer::BALL_KILL_LAYER)))
                    << level << " piece " << i << " at " << d << ": no kill floor below";
                if (s.position.z < gateZ - 2.f) {
                    EXPECT_TRUE(HookPointAhead(s.position + s.up * HANG_HEIGHT))
                        << level << " piece " << i << " at " << d << ": no hook point within reach";
                }
                last = s.position;
                lastForward = s.forward;
            }
        }
        EXPECT_GT(groundHits, points / 2) << level;
        // The race line runs into a wall at the end.
        engine::RaycastHit wall;
        ASSERT_TRUE(
            engine::Physics::Raycast(last + Vec3(0, 2, 0) - lastForward * 2.f, lastForward, &wall, 6.f))
            << level;
        EXPECT_EQ(wall.collider->gameObject()->name, "Wall") << level;
    }
}

TEST_F(TrackGeometryTest, TheShippedLevelsHoldEveryTrackObjectCheckpointsAndCoinLines) {
    std::set<std::string> seen;
    for (const auto& entry : rt.assets().Load<LevelListSO>("config/levels/Default")->LevelDatas) {
        Build(entry.Level.path());
        std::set<std::string> inLevel;
        rt.ForEachObject([&](engine::GameObject& go) { inLevel.insert(go.name); }, true);
        // A race has no respawn: its checkpoints would promise one.
        if (!rt.assets().Load<HCLevelConfig>(entry.Level.path())->IsAILevel) {
            EXPECT_TRUE(inLevel.count("Checkpoint")) << entry.Level.path();
        }
        EXPECT_TRUE(inLevel.count("KillFloor")) << entry.Level.path();
        seen.insert(inLevel.begin(), inLevel.end());
    }
    for (const char* name : {"Hoop", "HoopV2", "Trampoline", "Bomb", "GlassWall", "RedWall", "WallGap",
                             "BeltInteraction", "HingeWheel", "Hanger", "RBObstacle", "ObstacleEventBus",
                             "DefaultSlide", "WaterSlide", "CoinLine", "CoinGrabResource", "InteractionArea"})
        EXPECT_TRUE(seen.count(name)) << name << " is in no shipped level";
}

TEST_F(TrackGeometryTest, PathMeshesReachTheColliderAndTheDrawnMeshAlike) {
    engine::Transform* root = Build("levels/Level2");
    int fed = 0;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* piece = root->GetChild(i);
        for (int c = 0; c < piece->childCount(); ++c) {
            engine::GameObject& part = *piece->GetChild(c)->gameObject();
            auto* geometry = part.GetComponent<PathMeshGeometry>();
            if (!geometry) continue;
            EXPECT_NE(geometry->mesh(), nullptr) << part.name;
            if (auto* collider = part.GetComponent<engine::MeshCollider>()) {
                EXPECT_GT(collider->indices().size(), 0u) << part.name;
                ++fed;
            }
        }
    }
    EXPECT_GT(fed, 10);
}

// A path mesh built again later (a designer's change, a spline that moved) reaches its collider at
// the next frame, whichever piece built it.
TEST_F(TrackGeometryTest, APathMeshBuiltAgainReachesItsColliderAtTheNextFrame) {
    engine::Transform* root = Build("levels/Level2");
    engine::MeshCollider* collider = nullptr;
    engine::SplinePathMesh* pathMesh = nullptr;
    for (int i = 0; i < root->childCount() && !collider; ++i)
        for (int c = 0; c < root->GetChild(i)->childCount() && !collider; ++c) {
            engine::GameObject& part = *root->GetChild(i)->GetChild(c)->gameObject();
            if (part.GetComponent<PathMeshGeometry>() && part.GetComponent<engine::MeshCollider>()) {
                collider = part.GetComponent<engine::MeshCollider>();
                pathMesh = part.GetComponent<engine::SplinePathMesh>();
            }
        }
    ASSERT_NE(pathMesh, nullptr);
    const std::vector<engine::Vec3> before = collider->positions();
    rt.Frame(0.021f);
    EXPECT_EQ(collider->positions(), before);
    pathMesh->settings().width *= 2.f;
    pathMesh->Build();
    EXPECT_EQ(collider->positions(), before);  // taken at the frame's end, as the drawn mesh is
    rt.Frame(0.021f);
    EXPECT_NE(collider->positions(), before);
    EXPECT_EQ(collider->positions(), pathMesh->mesh().positions);
}
