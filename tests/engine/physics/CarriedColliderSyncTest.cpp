// Colliders carried by a body keep up with it through every way it moves and through standing
// still (when the step skips their pose work): a trigger with its own object, placed from the
// body's pose in the simulation, and a shape in the body's compound, placed from the transforms.
#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>

using namespace physics_test;

using CarriedColliderSync = PhysicsFixture;

TEST_F(CarriedColliderSync, CarriedShapesFollowMovesAndStandStills) {
    Physics::SetGravity(Vec3(0));
    GameObject* cart = Object("Cart", Vec3(0.f));
    Rigidbody* rb = Body(cart, true);
    GameObject* sensor = Object("Sensor", Vec3(0.f, 1.f, 0.f));
    sensor->transform()->SetParent(cart->transform());
    Sphere(sensor, 0.5f)->SetIsTrigger(true);
    GameObject* bumper = Object("Bumper", Vec3(0.f, 0.f, 2.f));
    bumper->transform()->SetParent(cart->transform());
    Box(bumper, Vec3(1.f));
    GameObject* rear = Object("Rear", Vec3(0.f, 0.f, -2.f));
    rear->transform()->SetParent(cart->transform());
    Box(rear, Vec3(1.f));

    struct Move {
        const char* what;
        std::function<void()> act;
        Vec3 cart, bumper;  // world positions expected after the step
    };
    const Move moves[] = {
        {"standing", [] {}, Vec3(0.f), Vec3(0.f, 0.f, 2.f)},
        {"MovePosition", [&] { rb->MovePosition(Vec3(0.f, 0.f, 3.f)); }, Vec3(0.f, 0.f, 3.f), Vec3(0.f, 0.f, 5.f)},
        {"standing after", [] {}, Vec3(0.f, 0.f, 3.f), Vec3(0.f, 0.f, 5.f)},
        {"transform", [&] { cart->transform()->SetPosition(Vec3(4.f, 0.f, 3.f)); }, Vec3(4.f, 0.f, 3.f),
         Vec3(4.f, 0.f, 5.f)},
        {"child moved alone", [&] { bumper->transform()->SetLocalPosition(Vec3(0.f, 0.f, 3.f)); }, Vec3(4.f, 0.f, 3.f),
         Vec3(4.f, 0.f, 6.f)},
        {"turned", [&] { rb->MoveRotation(AngleAxis(90.f, Vec3(0.f, 1.f, 0.f))); }, Vec3(4.f, 0.f, 3.f),
         Vec3(7.f, 0.f, 3.f)},
        {"standing turned", [] {}, Vec3(4.f, 0.f, 3.f), Vec3(7.f, 0.f, 3.f)},
    };
    for (const Move& m : moves) {
        m.act();
        for (int step = 0; step < 3; ++step) {
            Steps(1);
            const btVector3 s = sensor->GetComponent<Collider>()->collisionObject()->getWorldTransform().getOrigin();
            EXPECT_NEAR(glm::distance(Vec3(s.x(), s.y(), s.z()), m.cart + Vec3(0.f, 1.f, 0.f)), 0.f, 1e-4f)
                << m.what << " step " << step;
            const auto hits = Physics::OverlapSphere(m.bumper, 0.1f);
            EXPECT_TRUE(std::find(hits.begin(), hits.end(), bumper->GetComponent<Collider>()) != hits.end())
                << m.what << " step " << step;
        }
    }
}
