// A trigger carried by a body that stands still beside static pieces (a coin on the track): the
// step does not look at such pairs again while neither side moves, so what changes one of them
// must still bring its enter and its exit, and a standing overlap keeps its stays.
#include "PhysicsFixture.h"

#include <functional>

using namespace physics_test;

using StandingTrigger = PhysicsFixture;

TEST_F(StandingTrigger, EveryWayAPairStartsOrEndsIsHeardWhileTheTriggerStands) {
    Physics::SetGravity(Vec3(0));
    GameObject* coin = Object("Coin", Vec3(0.f));
    Body(coin, true);
    SphereCollider* reach = Sphere(coin, 1.f);
    reach->SetIsTrigger(true);
    Listen(coin);
    GameObject* roof = Object("Roof", Vec3(0.f, 0.f, 5.f));
    BoxCollider* roofBox = Box(roof, Vec3(1.f));
    Listen(roof);
    Steps(60);  // long enough for anything kept from the first steps to have gone stale
    ASSERT_TRUE(log.empty()) << log.front();

    struct Change {
        const char* what;
        std::function<void()> in, out;
    };
    const Change changes[] = {
        {"the piece moves", [&] { roof->transform()->SetPosition(Vec3(0.f, 0.f, 1.2f)); },
         [&] { roof->transform()->SetPosition(Vec3(0.f, 0.f, 5.f)); }},
        {"the trigger grows and shrinks", [&] { coin->transform()->SetLocalScale(Vec3(5.f)); },
         [&] { coin->transform()->SetLocalScale(Vec3(1.f)); }},
        {"the trigger's radius changes", [&] { reach->SetRadius(5.f); }, [&] { reach->SetRadius(1.f); }},
        {"the piece's size changes", [&] { roofBox->SetSize(Vec3(9.f)); }, [&] { roofBox->SetSize(Vec3(1.f)); }},
        {"the piece comes and goes", [&] {
             roof->SetActive(false);
             Steps(5);
             roof->transform()->SetPosition(Vec3(0.f, 0.f, 1.2f));
             roof->SetActive(true);
         },
         [&] {
             roof->SetActive(false);
             Steps(5);
             roof->transform()->SetPosition(Vec3(0.f, 0.f, 5.f));
             roof->SetActive(true);
         }},
        // Last: the pair lives on throughout (the boxes still meet by the sphere's corner).
        {"the piece edges in and out by a corner", [&] {
             roof->transform()->SetPosition(Vec3(0.9f, 0.9f, 1.4f));
             Steps(5);
             roof->transform()->SetPosition(Vec3(0.9f, 0.9f, 1.f));
         },
         [&] { roof->transform()->SetPosition(Vec3(0.9f, 0.9f, 1.4f)); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.in();
        Steps(30);
        EXPECT_EQ(Count("Coin.TriggerEnter Roof"), 1);
        EXPECT_EQ(Count("Roof.TriggerEnter Coin"), 1);
        EXPECT_EQ(Count("Coin.TriggerStay Roof"), 29);
        log.clear();
        c.out();
        Steps(30);
        EXPECT_EQ(Count("Coin.TriggerExit Roof"), 1);  // a piece switched off hears no exit itself
        EXPECT_EQ(Count("Coin.TriggerStay Roof"), 0);
    }
}
