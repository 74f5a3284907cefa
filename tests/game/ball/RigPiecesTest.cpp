// The small pieces around the ball: the speed limiter, the flight to a UI element and the
// boundary rig that follows its target.
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/ball/Borders.h"
#include "game/ball/LimitMaxVelocity.h"
#include "game/ball/MoveToUICanvas.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"
#include "tests/game/ball/BallFixture.h"

using engine::Vec3;

TEST_F(BallTest, TheSpeedLimiterCapsTheSpeedAndKeepsTheDirection) {
    // Gravity is off so that falling adds no speed to the velocities compared below.
    engine::GameObject* go = Build(R"({"name": "Body", "components": [
        {"type": "SphereCollider", "m_Radius": 0.5},
        {"type": "Rigidbody", "m_UseGravity": false},
        {"type": "LimitMaxVelocity", "m_MaxVelocity": 30}]})");
    Frame(0.02f);
    auto* body = go->GetComponent<engine::Rigidbody>();
    // The speed is 50, from 30 and 40 at right angles. Capping it to 30 scales both parts by 0.6,
    // giving 18 and 24, and their ratio stays 0.75.
    body->SetVelocity(Vec3(0.f, 30.f, 40.f));
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_NEAR(glm::length(body->velocity()), 30.f, 0.01f);
    EXPECT_NEAR(body->velocity().y / body->velocity().z, 0.75f, 1e-3f);
    // A speed of 20 is under the cap of 30 and has to come through unchanged, so a limiter that
    // forced every body to exactly 30 would fail here.
    body->SetVelocity(Vec3(0.f, 0.f, 20.f));
    Frame(0.02f);
    EXPECT_NEAR(body->velocity().z, 20.f, 0.01f);
}

TEST_F(BallTest, AFlightToTheInterfaceEndsInFrontOfTheCameraAndCallsBack) {
    engine::GameObject* cam = Build(R"({"name": "Main Camera", "tag": "MainCamera",
        "components": [{"type": "Camera", "nearClipPlane": 0.3}]})");
    // An overlay element's position is its screen point: here the screen's centre.
    engine::GameObject* icon = Build(R"({"name": "Icon", "position": [360, 640, 0]})");
    engine::GameObject* flyer = Build(R"({"name": "Flyer", "position": [0, -20, 10]})");
    auto* move = flyer->AddComponent<MoveToUICanvas>();
    // A counter instead of a flag, so that a second callback after arrival would show in the last
    // check.
    int arrived = 0;
    move->MoveTo(icon->transform(), cam->GetComponent<engine::Camera>(), 10.f, [&] { ++arrived; });
    // The two waits straddle the change of speed: 0.7 s is still before 0.75 s, and the further
    // 0.1 s brings the flight to about 0.8 s.
    RunFor(0.7f);
    EXPECT_FLOAT_EQ(move->moveSpeed(), 10.f);
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(move->moveSpeed(), 30.f);  // three times as fast after 0.75 s
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 5.f));
    EXPECT_FALSE(move->isMoving());
    // With the icon at the screen's centre, the end point lies straight ahead of the camera, so x
    // and y are 0 and only the depth is left to check.
    EXPECT_LT(glm::length(flyer->transform()->position() - Vec3(0.f, 0.f, 50.3f)), 1.f);
    RunFor(0.5f);
    EXPECT_EQ(arrived, 1);
}

TEST_F(BallTest, TheLifeCopyFliesToItsIconAndGoes) {
    Build(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})");
    SpawnBall();
    engine::GameObject* icon = Build(R"({"name": "LifeIcon", "position": [60, 80, 0]})");
    int lives = 0;
    ball->MoveToCheckpointUI(icon->transform(), [&] { ++lives; });
    engine::Transform* rig = ball->transform()->parent();
    ASSERT_NE(rig->Find("Model"), nullptr) << "the copy flies beside the ball";
    ASSERT_TRUE(RunUntil([&] { return lives > 0; }, 5.f));
    // The callback may come before the copy has left the rig, so one more frame passes before
    // looking for it.
    Frame();
    EXPECT_EQ(rig->Find("Model"), nullptr);
    // Only the copy goes; the ball's own model has to stay visible after the flight.
    EXPECT_TRUE(ball->BallModelTransform()->gameObject()->activeSelf());
    // No icon: nothing flies, no life.
    ball->MoveToCheckpointUI(nullptr, [&] { ++lives; });
    RunFor(1.f);
    // Both flights share the counter, so it still holds the 1 from the first and would read 2 if
    // the call without an icon had paid out.
    EXPECT_EQ(lives, 1);
}

TEST_F(BallTest, TheBoundaryRigKeepsPaceAlongTheRace) {
    engine::GameObject* target = Build(R"({"name": "Target", "position": [3, 7, 0]})");
    engine::GameObject* rig = engine::Instantiate(*rt.assets().LoadTemplate("templates/ball/Borders"));
    rig->GetComponent<Borders>()->m_TrackingTarget = target->transform();
    rig->transform()->SetPosition(Vec3(1.f, 2.f, 0.f));
    target->transform()->SetPosition(Vec3(3.f, 7.f, 42.f));
    Frame();
    // Only z is taken from the target. The rig keeps its own x of 1 and y of 2, although the
    // target stands at 3 and 7.
    EXPECT_EQ(rig->transform()->position(), Vec3(1.f, 2.f, 42.f));

    // A loaded level sets the bottom boundary's height; its other coordinates stay.
    engine::Transform* bottom = rig->transform()->Find("Bottom");
    // Distinct non-zero x and z values make it visible if the level's height were written with the
    // other coordinates reset.
    bottom->SetLocalPosition(Vec3(2.f, -150.f, 5.f));
    auto level = std::make_shared<HCLevelConfig>();
    level->BottomBoundaryY = -42.f;
    auto* sdk = Vexlo::Tech::VexloSDK::Instance();
    // The config goes to the manager before the event fires, because the event carries only a
    // transform and no height.
    sdk->GetManager<GameLevelManager>()->SetCurrentLevelConfig(level);
    sdk->GetManager<Vexlo::Tech::EventManager>()->TriggerEvent(Vexlo::Tech::Bindings::Events::OnLevelLoaded,
                                                               rig->transform());
    EXPECT_EQ(bottom->localPosition(), Vec3(2.f, -42.f, 5.f));
    // Once the rig is off it no longer listens.
    rig->SetActive(false);
    // The height has to differ from the last one: with -42 again, a rig that was still listening
    // would write the same value and the check would pass anyway.
    level->BottomBoundaryY = -7.f;
    sdk->GetManager<Vexlo::Tech::EventManager>()->TriggerEvent(Vexlo::Tech::Bindings::Events::OnLevelLoaded);
    EXPECT_FLOAT_EQ(bottom->localPosition().y, -42.f);
}
