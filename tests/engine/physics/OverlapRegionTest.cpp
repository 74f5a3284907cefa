// A region's sphere overlaps answer exactly as whole-world queries do, less what its filter
// refuses: resting and moving objects, a body's compound children one by one, triggers, spheres
// reaching past the region, and after the region is cleared; a box it calls empty holds nothing.
#include "PhysicsFixture.h"

#include <random>

#include "engine/physics/OverlapRegion.h"

using namespace physics_test;

using OverlapRegionTest = PhysicsFixture;

namespace {
constexpr int HOOK = 9;
bool NamedDanger(const Collider& c) { return c.gameObject()->name.rfind("Danger", 0) == 0; }
}  // namespace

TEST_F(OverlapRegionTest, AnswersAsTheWholeWorldLessWhatItsFilterRefuses) {
    Physics::SetGravity(Vec3(0));
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> along(-30.f, 30.f), size(0.3f, 3.f);
    for (int i = 0; i < 60; ++i) {
        GameObject* go = Object(i % 3 == 0 ? "Danger" : "Block", Vec3(0.f, along(rng) * 0.3f, along(rng)));
        if (i % 2) go->SetLayer(HOOK);
        if (i % 5 == 0) {
            Sphere(go, size(rng) * 0.5f)->SetIsTrigger(true);
        } else {
            Box(go, Vec3(size(rng)));
        }
    }
    // A moving body carrying a kept and a refused child, and a body moving on its own.
    GameObject* cart = Object("Cart", Vec3(0.f, 2.f, -5.f));
    Body(cart)->SetVelocity(Vec3(0.f, 0.f, 3.f));
    for (const char* name : {"Danger", "Block"}) {
        GameObject* part = Object(name, Vec3(0.f, 2.f, name[0] == 'D' ? -6.f : -4.f));
        part->transform()->SetParent(cart->transform());
        part->SetLayer(HOOK);
        Box(part, Vec3(1.f));
    }
    GameObject* ball = Object("Danger", Vec3(0.f, -1.f, 8.f));
    Sphere(ball, 0.5f);
    Body(ball)->SetVelocity(Vec3(0.f, 0.f, -4.f));
    Steps(10);

    struct Case {
        LayerMask mask;
        OverlapRegion::Keep keep;
    };
    for (const Case c : {Case{LayerMask(), &NamedDanger}, Case{LayerMask(1u << HOOK), nullptr},
                         Case{LayerMask(1u << HOOK), &NamedDanger}}) {
        OverlapRegion region(c.mask, c.keep);
        region.Gather(Vec3(-3.f, -8.f, -15.f), Vec3(3.f, 8.f, 15.f));
        std::vector<Collider*> got, whole;
        size_t found = 0, empty = 0;
        for (int n = 0; n < 600; ++n) {
            if (n == 500) region.Clear();
            const Vec3 at(along(rng) * 0.05f, along(rng) * 0.3f, along(rng) * 0.6f);
            const float radius = n % 4 == 0 ? 0.f : size(rng);
            region.OverlapSphere(at, radius, got);
            Physics::OverlapSphere(at, radius, c.mask, whole);
            if (c.keep) whole.erase(std::remove_if(whole.begin(), whole.end(), [&](Collider* x) { return !c.keep(*x); }),
                                    whole.end());
            ASSERT_EQ(got, whole) << "query " << n << " at " << at.z << " radius " << radius;
            found += got.size();
            // A box the region calls empty holds no answer for a sphere inside it.
            const Vec3 pad(radius + 0.5f);
            if (region.NothingWithin(at - pad, at + pad)) {
                EXPECT_TRUE(whole.empty()) << "query " << n;
                ++empty;
            }
        }
        EXPECT_GT(found, 40u) << "the queries meet things";
        EXPECT_GT(empty, 20u) << "and some boxes are empty";
    }
}
