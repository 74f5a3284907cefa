// The bot's reading of the level: it picks the hold that carries the ball furthest along the
// race, prefers an overhead hold to the ground and to a walking or fallen giant, never a
// direction whose first touch breaks or kills the hook, and nothing out of the rope's reach.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/Giant.h"
#include "game/track/GiantLimb.h"
#include "tools/autoplay/HookPlanner.h"

using tetherdash::HookPlan;
using tetherdash::HookPlanner;
using Vexlo::Tech::PhysicsLayer;

namespace {

struct Box {
    engine::Vec3 center;
    engine::Vec3 size;
    int layer;
    const char* tag;
};

struct PlannerScene {
    PlannerScene() {
        engine::Log::SetLevel(engine::LogLevel::Off);
        rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    }
    void Add(const Box& b) {
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->SetLayer(b.layer);
        go->tag = b.tag;
        go->transform()->SetPosition(b.center);
        go->AddComponent<engine::BoxCollider>()->SetSize(b.size);
    }
    HookPlan Plan(const engine::Vec3& from) {
        rt.Frame(1.f / 60);
        return planner.Plan(from);
    }
    engine::Runtime rt;
    HookPlanner planner;
};

const engine::Vec3 BALL(0.f, 5.f, 0.f);
const Box GROUND{{0.f, -0.5f, 10.f}, {8.f, 1.f, 40.f}, PhysicsLayer::HOOK_ATTACH_LAYER, "Ground"};
const Box NEAR_BEAM{{0.f, 9.f, 4.f}, {11.f, 0.8f, 1.4f}, PhysicsLayer::HOOK_ATTACH_LAYER, "Untagged"};
const Box FAR_BEAM{{0.f, 9.f, 11.f}, {11.f, 0.8f, 1.4f}, PhysicsLayer::HOOK_ATTACH_LAYER, "Untagged"};

}  // namespace

TEST(HookPlannerTest, ThePickedHoldIsTheFurthestOverheadOneInReach) {
    struct Row {
        const char* what;
        std::vector<Box> boxes;
        bool found;
        bool ground;
        float minZ, maxZ;  // where the hook first touches
    };
    const Row rows[] = {
        {"one beam ahead", {NEAR_BEAM}, true, false, 2.5f, 5.5f},
        {"the further of two beams", {NEAR_BEAM, FAR_BEAM}, true, false, 9.5f, 12.5f},
        {"a beam over the ground ahead", {GROUND, NEAR_BEAM}, true, false, 2.5f, 5.5f},
        {"only ground", {GROUND}, true, true, 0.f, 14.f},
        {"a beam past the rope's reach",
         {{{0.f, 9.f, 20.f}, {11.f, 0.8f, 1.4f}, 29, "Untagged"}},
         false,
         false,
         0,
         0},
        {"a hook-break wall before the beam",
         {NEAR_BEAM, {{0.f, 8.f, 2.f}, {11.f, 12.f, 0.5f}, 10, "Untagged"}},
         false,
         false,
         0,
         0},
    };
    for (const Row& row : rows) {
        PlannerScene scene;
        for (const Box& b : row.boxes) scene.Add(b);
        const HookPlan plan = scene.Plan(BALL);
        SCOPED_TRACE(row.what);
        ASSERT_EQ(plan.found, row.found);
        if (!plan.found) continue;
        EXPECT_EQ(plan.ground, row.ground);
        EXPECT_GE(plan.point.z, row.minZ);
        EXPECT_LE(plan.point.z, row.maxZ);
        EXPECT_NEAR(glm::length(plan.direction), 1.f, 1e-4f);
        EXPECT_EQ(plan.direction.x, 0.f);
    }
}

TEST(HookPlannerTest, ADirectionWhoseFirstTouchKillsTheHookIsNeverPicked) {
    // A kill block hangs in front of the far beam; the near beam is the only clean hold.
    PlannerScene scene;
    scene.Add(NEAR_BEAM);
    scene.Add(FAR_BEAM);
    scene.Add({{0.f, 9.f, 8.5f}, {11.f, 6.f, 1.f}, PhysicsLayer::BALL_KILL_LAYER, "Untagged"});
    const HookPlan plan = scene.Plan(BALL);
    ASSERT_TRUE(plan.found);
    EXPECT_LT(plan.point.z, 6.f);
    engine::Vec3 point(0.f);
    bool attach = false, ground = false;
    ASSERT_TRUE(scene.planner.Trace(BALL, plan.direction, point, attach, ground));
    EXPECT_TRUE(attach);
}

TEST(HookPlannerTest, LowerRanksOfferTheOtherHoldsInTurnAndWrapAround) {
    PlannerScene scene;
    scene.Add(GROUND);
    scene.Add(NEAR_BEAM);
    scene.Add(FAR_BEAM);
    const HookPlan best = scene.Plan(BALL);
    const HookPlan second = scene.planner.Plan(BALL, 1);
    ASSERT_TRUE(best.found && second.found);
    EXPECT_GT(best.point.z, 9.5f);  // the far beam first
    EXPECT_GT(glm::length(second.point - best.point), HookPlanner::SAME_HOLD_DISTANCE);
    EXPECT_GE(best.score, second.score);
    // Past the last distinct hold the ranks start over.
    int holds = 1;
    while (holds < 50 && glm::length(scene.planner.Plan(BALL, holds).point - best.point) > 1e-4f) ++holds;
    EXPECT_GE(holds, 3);  // far beam, near beam and at least one ground hold
    EXPECT_LT(holds, 50);
}

TEST(HookPlannerTest, AWalkingOrFallenGiantIsHookedOnlyWhenNothingElseIsInReach) {
    // A giant's chest stands past the near beam. A walking giant walks into a ball hanging from
    // him and a fallen one lies on the ground, so the beam is the better hold; a standing giant
    // that falls when hooked is a hold like any other.
    const struct {
        const char* what;
        Giant::GiantType type;
        bool fallen;
        bool beam;
        bool limbPicked;
    } rows[] = {
        {"walking, a beam in reach", Giant::GiantType::MovingType, false, true, false},
        {"standing, a beam in reach", Giant::GiantType::FallType, false, true, true},
        {"fallen, a beam in reach", Giant::GiantType::FallType, true, true, false},
        {"walking, nothing else", Giant::GiantType::MovingType, false, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PlannerScene scene;
        if (row.beam) scene.Add(NEAR_BEAM);
        Giant* giant = engine::GameObject::Create("Giant")->AddComponent<Giant>();
        giant->m_GiantType = row.type;
        engine::GameObject* chest = engine::GameObject::Create("Chest");
        chest->SetLayer(PhysicsLayer::INTERACTABLE);
        chest->transform()->SetPosition({0.f, 7.f, 10.f});
        chest->AddComponent<engine::BoxCollider>()->SetSize({2.6f, 3.4f, 2.f});
        GiantLimb* limb = chest->AddComponent<GiantLimb>();
        limb->m_Giant = giant;
        if (row.fallen) giant->OnLimbLatched(*limb);
        ASSERT_EQ(giant->IsAlive(), !row.fallen);
        const HookPlan plan = scene.Plan(BALL);
        ASSERT_TRUE(plan.found);
        EXPECT_EQ(plan.point.z > 8.f, row.limbPicked) << plan.point.z;
    }
}
