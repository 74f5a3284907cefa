// The follow helpers: a clamped follow point and a lagging follower.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/presentation/CamFollow.h"
#include "game/presentation/CamFollowTarget.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;

struct CameraHelpersTest : PresentationTest {};

TEST_F(CameraHelpersTest, FollowPointStaysInsideItsHeightRange) {
    auto* target = engine::GameObject::Create("Ball");
    auto* point = engine::GameObject::Create("CamTarget")->AddComponent<CamFollowTarget>();
    point->m_Target = target->transform();
    point->m_YPosMinMax = {0.f, 50.f};
    struct Case {
        float y, expected;
    };
    for (const Case c : {Case{100.f, 50.f}, Case{-5.f, 0.f}, Case{20.f, 20.f}, Case{50.f, 50.f}}) {
        target->transform()->SetPosition({3.f, c.y, 7.f});
        rt.Frame(1.f / 60);
        EXPECT_EQ(point->transform()->position(), engine::Vec3(3.f, c.expected, 7.f)) << "target y " << c.y;
    }
}

TEST_F(CameraHelpersTest, FollowerKeepsItsStartingDistanceWithALag) {
    auto* target = engine::GameObject::Create("Ball");
    target->transform()->SetPosition({0.f, 2.f, 10.f});
    auto* follower = engine::GameObject::Create("Rig")->AddComponent<CamFollow>();
    follower->target = target->transform();
    rt.Frame(1.f / 60);  // Start takes the offset
    EXPECT_EQ(follower->offset, engine::Vec3(0.f, 2.f, 10.f));

    target->transform()->SetPosition({0.f, 2.f, 22.f});
    rt.Frame(1.f / 60);
    EXPECT_NEAR(follower->transform()->position().z, 12.f * 8.f / 60.f, 1e-4f);
    // A long frame closes the whole gap and never overshoots.
    rt.time().maximumDeltaTime = 1.f;
    rt.Frame(0.5f);
    EXPECT_NEAR(follower->transform()->position().z, 12.f, 1e-4f);
}
