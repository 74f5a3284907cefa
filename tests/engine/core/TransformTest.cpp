/*
 * Checks the maths helpers, the seeded random generator, transform hierarchies and the name
 * generator against results worked out by hand or composed a second way. The maths and random
 * tests call free functions or local objects, while tests with game objects first make a Runtime,
 * since GameObject::Create is given no owner. The last test keeps one chain of objects, changes it
 * step by step and compares the pose read from the leaf with one rebuilt from the locals. Its
 * steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/AnimationCurve.h"

#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {
// Compares component by component. The default slack covers float rounding in unit-sized values;
// callers comparing angles in degrees pass a wider one.
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// A rotation is checked by where it sends +z, the forward axis: a pitch of -45 tips it up towards
// +y, and a yaw of 90 turns it to +x.
TEST(MathTest, EulerConventionAndLookRotation) {
    ExpectVec(EulerToQuat(Vec3(-45, 0, 0)) * Vec3(0, 0, 1), Vec3(0, 0.70710677f, 0.70710677f));
    ExpectVec(EulerToQuat(Vec3(0, 90, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    // Z applies first, then X, then Y.
    const Quat q = EulerToQuat(Vec3(30, 40, 50));
    const Quat manual = AngleAxis(40, Vec3(0, 1, 0)) * AngleAxis(30, Vec3(1, 0, 0)) * AngleAxis(50, Vec3(0, 0, 1));
    // q and -q are the same rotation, so the absolute value of the dot product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(q, manual)), 1.f, 1e-6);
    // These angles are all in 0 to 360 with the pitch short of straight up or down, so the way
    // back yields the same three numbers and not another triple for the same rotation.
    const Vec3 cases[] = {{30, 40, 50}, {350, 10, 200}, {0, 270, 0}, {80, 0, 0}};
    for (const Vec3& e : cases) ExpectVec(QuatToEuler(EulerToQuat(e)), e, 1e-2f);
    // Negative angles come back wrapped into the positive turn: -10 reads as 350.
    ExpectVec(QuatToEuler(EulerToQuat(Vec3(-10, -20, -30))), Vec3(350, 340, 330), 1e-2f);
    ExpectVec(LookRotation(Vec3(1, 0, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    // Straight up leaves the roll about the view axis open, so the test looks at the forward
    // direction alone.
    ExpectVec(LookRotation(Vec3(0, 1, 0)) * Vec3(0, 0, 1), Vec3(0, 1, 0));
    // A zero direction has nothing to look along and gives the identity rotation instead of NaN.
    const Quat id = LookRotation(Vec3(0.f));
    EXPECT_FLOAT_EQ(id.w, 1.f);
}

TEST(MathTest, MoveTowardsArrivesExactlyAndSmoothDampConverges) {
    EXPECT_EQ(MoveTowards(0.f, 1.f, 0.3f), 0.3f);
    // A full step would reach 1.2; the result stops at the target, exactly, so callers may compare
    // with ==.
    EXPECT_EQ(MoveTowards(0.9f, 1.f, 0.3f), 1.f);
    EXPECT_EQ(MoveTowards(Vec3(0), Vec3(0, 0, 1), 5.f), Vec3(0, 0, 1));
    float v = 0.f, x = 0.f;
    // v carries the speed from one call to the next and must outlive the loop. 200 steps of 1/60 s
    // are about 3.3 s, eleven times the smoothing time of 0.3 s.
    for (int i = 0; i < 200; ++i) x = SmoothDamp(x, 10.f, v, 0.3f, 1.f / 60);
    EXPECT_NEAR(x, 10.f, 1e-3);
    // Too short a vector to hold a direction normalizes to zero, not to a unit vector.
    EXPECT_EQ(Normalize(Vec3(1e-6f, 0, 0)), Vec3(0.f));
    for (int i = 0; i < 50; ++i) {
        const float n = PerlinNoise(i * 0.37f, i * 0.11f);
        EXPECT_GE(n, 0.f);
        EXPECT_LE(n, 1.f);
    }
    // The line from (0, 0) to (2, 4) has slope 2, so time 1 gives 2; past the last key the curve
    // holds its end value.
    const AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(lin.Evaluate(1.f), 2.f, 1e-5);
    EXPECT_EQ(lin.Evaluate(5.f), 4.f);
}

TEST(RandomTest, RangesAndDeterminism) {
    // Equal seeds must give equal streams for as long as both generators are asked for the same
    // things in the same order.
    Random a(7), b(7);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        EXPECT_EQ(a.NextU32(), b.NextU32());
        // The integer range leaves out its upper end, so 0 to 3 gives 0, 1 or 2; the float range
        // below is allowed to touch its end.
        const int r = a.Range(0, 3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
        const float f = a.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        sawLow |= r == 0;
        // The results are dropped on purpose: b has to make the same draws as a, or the comparison
        // at the top of the next round would fail.
        b.Range(0, 3);
        b.Range(-1.f, 1.f);
    }
    EXPECT_TRUE(sawLow);
    // An empty or reversed range returns its lower argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(TransformTest, HierarchyKeepsWorldPoseOnReparentAndComposesChildren) {
    Log::SetLevel(LogLevel::Error);
    Runtime rt;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    parent->transform()->SetPosition(Vec3(1, 2, 3));
    parent->transform()->SetRotation(EulerToQuat(Vec3(0, 90, 0)));
    parent->transform()->SetLocalScale(Vec3(2));
    child->transform()->SetPosition(Vec3(0, 0, 10));
    // By default the world pose is kept, so under a parent of scale 2 the child's local scale has
    // to become 0.5 for its world scale to stay 1.
    child->transform()->SetParent(parent->transform());
    ExpectVec(child->transform()->position(), Vec3(0, 0, 10));
    ExpectVec(child->transform()->lossyScale(), Vec3(1));
    child->transform()->SetParent(parent->transform(), false);  // no-op: already the parent
    child->transform()->SetLocalPosition(Vec3(0, 0, 1));
    ExpectVec(child->transform()->position(), Vec3(3, 2, 3));  // +z turned to +x, scaled by 2
    // The inverse has to undo move, turn and scale together to get back to the local point.
    ExpectVec(parent->transform()->InverseTransformPoint(child->transform()->position()), Vec3(0, 0, 1));
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
    // Switching off the parent leaves the child's own flag alone; just the state derived from the
    // chain changes, and detaching the child restores it.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    // Being its own parent would close a loop, and a walk up the parents would never end.
    child->transform()->SetParent(child->transform());  // refused
    EXPECT_EQ(child->transform()->parent(), nullptr);
}

#include "engine/core/NameGenerator.h"
#include "engine/data/Assets.h"

TEST(NameGeneratorTest, NamesAreFreshUntilEveryCombinationWasUsed) {
    Log::SetLevel(LogLevel::Error);
    Runtime rt;
    auto gen = rt.assets().Load<NameGenerator>("names/racers");
    ASSERT_TRUE(gen);
    NameGenerator small;
    // Two first parts and two second parts make four distinct names; insert reports false in
    // second if one comes twice.
    small.firstParts = {"A", "B"};
    small.secondParts = {"1", "2"};
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(seen.insert(small.Next(rt.random())).second);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.count(small.Next(rt.random())), 1u);  // the fifth repeats: the pool starts over
    EXPECT_FALSE(gen->Next(rt.random()).empty());
    // Pairs that spell the same name: the pool holds three names, not four, and starts over
    // after them instead of drawing for ever.
    NameGenerator clash;
    // Ju + no and Jun + o both spell Juno; Juo and Junno are the other two.
    clash.firstParts = {"Ju", "Jun"};
    clash.secondParts = {"no", "o"};
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) names.insert(clash.Next(rt.random()));
    EXPECT_EQ(names, (std::set<std::string>{"Juno", "Juo", "Junno"}));
    EXPECT_EQ(names.count(clash.Next(rt.random())), 1u);
    // The shipped lists hold such pairs too; a long session draws far past their pool.
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(gen->Next(rt.random()).empty());
}

// World poses are kept between reads; each kind of change anywhere up the chain must show in the
// next read, exactly as the pose composed from the locals.
TEST(TransformTest, KeptWorldPoseFollowsEveryChangeUpTheChain) {
    Log::SetLevel(LogLevel::Off);
    Runtime rt;
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    GameObject* other = GameObject::Create("Other");
    mid->transform()->SetParent(root->transform(), false);
    leaf->transform()->SetParent(mid->transform(), false);
    leaf->transform()->SetLocalPosition(Vec3(1, 2, 3));
    other->transform()->SetLocalPosition(Vec3(10, 0, 0));
    Transform* t = leaf->transform();
    auto expectFresh = [&](const char* what) {
        // The expected pose starts from the identity and is rebuilt from local values alone, so it
        // cannot share a stale kept value.
        Mat4 m(1.f);
        Quat q(1.f, 0.f, 0.f, 0.f);
        std::vector<const Transform*> chain;
        for (const Transform* at = t; at; at = at->parent()) {
            // The parent link held by the transform must agree with the one held by the game
            // object, or the chain walked here would be wrong.
            const GameObject* up = at->gameObject()->parent();
            EXPECT_EQ(at->parent(), up ? up->transform() : nullptr) << what << ": the kept parent link";
            // Inserting at the front puts the root first, the order in which the matrices
            // multiply.
            chain.insert(chain.begin(), at);
        }
        // With the whole chain active both stamps must be equal.
        EXPECT_EQ(t->ActiveChainStamp(), t->ChainStamp()) << what;
        // Asked in one pass after a parent, the leaf reads the parent's answer of that pass.
        const uint64_t pass = Transform::NewChainPass();
        EXPECT_EQ(mid->transform()->ActiveChainStamp(pass), mid->transform()->ChainStamp()) << what;
        EXPECT_EQ(t->ActiveChainStamp(pass), t->ChainStamp()) << what;
        for (const Transform* at : chain) {
            m = m * glm::translate(Mat4(1.f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
                glm::scale(Mat4(1.f), at->localScale());
            // Rotation is composed apart from the matrix, whose axes are also stretched by the
            // scales.
            q = glm::normalize(q * at->localRotation());
        }
        ExpectVec(t->position(), Vec3(m[3]));
        EXPECT_NEAR(std::abs(glm::dot(t->rotation(), q)), 1.f, 1e-5f) << what;
        ExpectVec(t->TransformPoint(Vec3(0, 0, 1)), Vec3(m * Vec4(0, 0, 1, 1)));
    };
    // This first read also fills the kept poses, so the changes below have something to make
    // stale.
    expectFresh("at first");
    // The order counts: moving other reaches the leaf because the entry before hung mid under it,
    // and the last entry leaves the leaf with no parent.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moved", [&] { root->transform()->SetLocalPosition(Vec3(0, 5, 0)); }},
        {"root turned", [&] { root->transform()->SetLocalEulerAngles(Vec3(0, 90, 0)); }},
        {"mid scaled", [&] { mid->transform()->SetLocalScale(Vec3(2, 1, 1)); }},
        {"mid turned in world", [&] { mid->transform()->SetRotation(EulerToQuat(Vec3(30, 0, 0))); }},
        {"leaf moved in world", [&] { t->SetPosition(Vec3(-4, 0, 2)); }},
        {"mid re-parented", [&] { mid->transform()->SetParent(other->transform(), false); }},
        {"other moved", [&] { other->transform()->Translate(Vec3(0, 0, 7)); }},
        {"leaf to the root, pose kept", [&] { t->SetParent(nullptr, true); }},
    };
    // The check after one change leaves fresh poses kept for the next change to outdate.
    for (const auto& [what, change] : changes) {
        change();
        expectFresh(what);
    }
    // An inactive object up the chain reads as no stamp.
    t->SetParent(mid->transform(), true);
    // The leaf itself stays active; mid above it is enough to turn its stamp to 0, with or without
    // a pass.
    mid->SetActive(false);
    EXPECT_EQ(t->ActiveChainStamp(), 0u);
    EXPECT_EQ(t->ActiveChainStamp(Transform::NewChainPass()), 0u);
    mid->SetActive(true);
    EXPECT_EQ(t->ActiveChainStamp(), t->ChainStamp());
    // A new pass is taken after the switch, so no answer given while mid was off is read here.
    EXPECT_EQ(t->ActiveChainStamp(Transform::NewChainPass()), t->ChainStamp());
}
