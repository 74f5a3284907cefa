// The giants on their rag-dolls: a falling giant stands until a hook latches on a limb, then
// collapses once and stays down; a walking giant paces between its waypoints along z only,
// turning round at each; a hooked limb goes loose for a second; broken giants are refused.
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/Giant.h"
#include "game/track/GiantLimb.h"
#include "tests/game/track/TrackFixture.h"

struct GiantTest : TrackTest {
    void SetUp() override {
        TrackTest::SetUp();
        engine::GameObject* floor = Object("Floor", engine::Vec3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(60, 1, 60));
    }
    Giant* SpawnGiant(const char* kind) {
        return Spawn(std::string("templates/track/") + kind)->GetComponent<Giant>();
    }
    static engine::Transform* Part(Giant* giant, const char* name) { return giant->transform()->Find(name); }
    int Count(const std::string& text) {
        int n = 0;
        for (const std::string& l : Lines("giant")) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(GiantTest, AFallingGiantStandsUntilALimbIsHookedThenFallsOnceAndStaysDown) {
    Giant* giant = SpawnGiant("Giant");
    RunFor(3.f, 0.02f);
    EXPECT_GT(Part(giant, "Head")->position().y, 9.f);  // standing on its muscles
    EXPECT_GT(Part(giant, "LowerArmL")->position().y, 3.5f);

    FakeBall* ball = MakeBall(engine::Vec3(0, 8, -10));
    Part(giant, "LowerArmL")->GetComponent<GiantLimb>()->OnHookLatch(*ball);
    Part(giant, "Head")->GetComponent<GiantLimb>()->OnHookLatch(*ball);
    EXPECT_FALSE(giant->IsAlive());
    EXPECT_EQ(giant->m_RagdollController->state(), engine::RagdollState::Dead);
    RunFor(5.f, 0.02f);
    EXPECT_LT(Part(giant, "Head")->position().y, 3.f);
    EXPECT_LT(Part(giant, "Pelvis")->position().y, 2.5f);
    // The second limb's pin-back a second later does not stand it up again.
    RunFor(3.f, 0.02f);
    EXPECT_LT(Part(giant, "Head")->position().y, 3.f);
    EXPECT_EQ(Count("\"fall\""), 1);
    EXPECT_EQ(Count("\"hooked limb\""), 2);
}

TEST_F(GiantTest, AWalkingGiantPacesItsWaypointsAlongZAndTurnsRoundAtEach) {
    Giant* giant = SpawnGiant("WalkingGiant");
    engine::Transform* pelvis = Part(giant, "Pelvis");
    rt.Frame(0.02f);
    const engine::Vec3 start = pelvis->position();
    ASSERT_TRUE(giant->IsWalking());
    EXPECT_EQ(giant->WaypointSelector(), 1);
    std::vector<int> order;
    float maxSideways = 0.f;
    for (int i = 0; i < 60 * 50 && order.size() < 4; ++i) {
        const int before = giant->WaypointSelector();
        rt.Frame(0.02f);
        if (giant->IsWalking()) {
            maxSideways = std::max(maxSideways, std::abs(pelvis->position().x - start.x));
            maxSideways = std::max(maxSideways, std::abs(pelvis->position().y - start.y));
        }
        if (giant->WaypointSelector() != before) order.push_back(giant->WaypointSelector());
    }
    // Three waypoints: at 1 it heads for 2, at 2 for 0, at 0 for 1 again.
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1, 2}));
    EXPECT_LT(maxSideways, 1e-4f);
    EXPECT_EQ(Count("\"turn\""), 4);
    // Each turn is half a round about world up: the giant faces back the way it came.
    // Walking on for a minute it keeps its head up: the spine holds through every turn.
    float lowest = 1e9f;
    for (int i = 0; i < 60 * 50; ++i) {
        rt.Frame(0.02f);
        lowest = std::min(lowest, Part(giant, "Head")->position().y);
    }
    EXPECT_GT(lowest, 8.5f);
}

TEST_F(GiantTest, AHookedLimbOfAWalkingGiantGoesLooseForASecond) {
    Giant* giant = SpawnGiant("WalkingGiant");
    RunFor(0.5f, 0.02f);
    auto* limb = Part(giant, "LowerArmR")->GetComponent<GiantLimb>();
    std::vector<engine::Vec3> walking;
    for (const auto& rb : limb->m_RB) walking.push_back(rb->velocity());
    limb->OnHookLatch(*MakeBall(engine::Vec3(0, 8, -10)));
    engine::Ragdoll* ragdoll = giant->m_RagdollController.Get();
    for (size_t i = 0; i < limb->m_RB.size(); ++i) {
        engine::Rigidbody* rb = limb->m_RB[i].Get();
        EXPECT_EQ(ragdoll->GetMuscle(rb)->pinWeight, 0.f);
        // Flung by the push along the limb at once, not only carried by the stride.
        EXPECT_GT(glm::dot(rb->velocity() - walking[i], limb->transform()->forward()), 1.f) << i;
    }
    RunFor(1.1f, 0.02f);
    for (const auto& rb : limb->m_RB) EXPECT_EQ(ragdoll->GetMuscle(rb.Get())->pinWeight, 1.f);
    EXPECT_TRUE(giant->IsAlive());
}

TEST_F(GiantTest, BrokenGiantsAreRefusedNamingTheField) {
    const struct {
        const char* component;
        const char* field;
    } rows[] = {
        {R"({"type": "Giant", "m_GiantType": "MovingType", "m_RagdollController": ".", "m_RBToMove": ".",
             "m_Waypoints": ["."]})",
         "m_Waypoints"},
        {R"({"type": "Giant", "m_RBToMove": "."})", "m_RagdollController"},
        {R"({"type": "GiantLimb", "m_Giant": "."})", "m_RB"},
        {R"({"type": "GiantLimb", "m_RB": ["."]})", "m_Giant"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.component);
        try {
            Build(std::string(R"({"name": "Broken", "components": [{"type": "Rigidbody"}, )") +
                  row.component + "]}");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(row.field), std::string::npos) << e.what();
        }
    }
}
