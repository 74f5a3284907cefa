#include "PhysicsFixture.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/data/ContentError.h"
#include "engine/physics/PhysicsSettings.h"

using namespace physics_test;

using LayersAndQueries = PhysicsFixture;

namespace {
constexpr int BALL = 18;
constexpr int GROUND = 29;
}  // namespace

// The collision matrix decides whether a ball lands on the ground or falls through it.
TEST_F(LayersAndQueries, MatrixFiltersContacts) {
    struct Case {
        bool ignore;
        bool lands;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        std::vector<std::string> events;
        Runtime local;
        Physics::IgnoreLayerCollision(BALL, GROUND, c.ignore);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(GROUND, BALL), c.ignore);
        GameObject* ground = Object("Ground", Vec3(0, -0.5f, 0));
        Box(ground, Vec3(10, 1, 10));
        ground->SetLayer(GROUND);
        GameObject* ball = Object("Ball", Vec3(0, 1, 0));
        ball->SetLayer(BALL);
        Sphere(ball, 0.5f);
        Body(ball);
        ball->AddComponent<ContactLog>()->log = &events;
        for (int i = 0; i < 50; ++i) local.Frame(0.02f);
        EXPECT_EQ(ball->transform()->position().y > 0.f, c.lands) << "ignore " << c.ignore;
        EXPECT_EQ(!events.empty(), c.lands);
    }
}

// Changing the matrix or an object's layer while things touch takes effect from the next step.
TEST_F(LayersAndQueries, LayerChangeAtRunTimeDropsTheContact) {
    Physics::IgnoreLayerCollision(BALL, GROUND, true);
    GameObject* floor = Floor();
    GameObject* ball = Object("Ball", Vec3(0, 1, 0));
    Sphere(ball, 0.5f);
    Body(ball);
    Steps(40);
    ASSERT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    floor->SetLayer(GROUND);
    ball->SetLayer(BALL);
    Steps(20);
    EXPECT_LT(ball->transform()->position().y, 0.f);
    // A resting collider whose layer alone changes, nothing else moving: the next step drops it.
    GameObject* ledge = Object("Ledge", Vec3(0, -20, 0));
    Box(ledge, Vec3(20, 1, 20));
    ball->transform()->SetPosition(Vec3(0, -19, 0));
    Steps(40);
    ASSERT_NEAR(ball->transform()->position().y, -19.f, 0.05f);
    ledge->SetLayer(GROUND);
    Steps(20);
    EXPECT_LT(ball->transform()->position().y, -19.5f);  // through the ledge
}

// Queries see triggers, honour the mask and sort their answers the same way every run.
TEST_F(LayersAndQueries, QueriesHonourMasksAndIncludeTriggers) {
    GameObject* a = Object("A", Vec3(0, 0, 0));
    Sphere(a, 0.5f);
    a->SetLayer(BALL);
    GameObject* b = Object("B", Vec3(0.5f, 0, 0));
    Box(b, Vec3(1, 1, 1))->SetIsTrigger(true);
    b->SetLayer(GROUND);
    GameObject* far = Object("Far", Vec3(10, 0, 0));
    Sphere(far, 0.5f);

    struct Case {
        LayerMask mask;
        std::vector<GameObject*> expected;
    };
    const Case cases[] = {
        {LayerMask(), {a, b}},
        {LayerMask::Of(BALL), {a}},
        {LayerMask::Of(GROUND), {b}},
        {LayerMask(0u), {}},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> got;
        for (Collider* col : Physics::OverlapSphere(Vec3(0.2f, 0, 0), 0.4f, c.mask))
            got.push_back(col->gameObject());
        EXPECT_EQ(got, c.expected) << "mask " << c.mask.value;
    }

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 100.f, LayerMask(), &hit));
    EXPECT_EQ(hit.collider->gameObject(), a);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 100.f, LayerMask::Of(GROUND), &hit));
    EXPECT_EQ(hit.collider->gameObject(), b);  // the trigger
    EXPECT_FALSE(Physics::Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 4.f, LayerMask(), &hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(-5, 0, 0), Vec3(0, 0, 0), 100.f, LayerMask(), &hit));
    const auto all = Physics::RaycastAll(Vec3(-5, 0, 0), Vec3(1, 0, 0), 100.f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].collider->gameObject(), far);
}

// Queries see a collider that moved since the last step, and one on a body's child.
TEST_F(LayersAndQueries, QueriesFollowMovedCollidersAfterAStep) {
    Physics::SetGravity(Vec3(0));
    GameObject* body = Object("Body", Vec3(0, 0, 0));
    Body(body);
    GameObject* part = Object("Part", Vec3(0, 0, 3));
    part->transform()->SetParent(body->transform());
    Sphere(part, 0.5f);
    Steps(1);
    auto hits = Physics::OverlapSphere(Vec3(0, 0, 3), 0.1f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject(), part);
    EXPECT_EQ(hits[0]->attachedRigidbody(), body->GetComponent<Rigidbody>());
    body->transform()->SetPosition(Vec3(5, 0, 0));
    Steps(1);
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 0, 3), 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere(Vec3(5, 0, 3), 0.1f).size(), 1u);
}

// The settings file: gravity and ignored pairs are read; a broken file names the file and the path.
TEST(PhysicsSettingsFile, ReadsGravityPairsAndRefusesBadPairs) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tetherdash_physics_settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* json;
        const char* error;  // empty: loads
    };
    const Case cases[] = {
        {R"({"type": "PhysicsSettings", "gravity": [0, -20, 0], "ignoredLayerPairs": [[3, 7]]})", ""},
        {R"({"type": "PhysicsSettings", "ignoredLayerPairs": [[3, 40]]})",
         "physics.json: /ignoredLayerPairs/0"},
        {R"({"type": "PhysicsSettings", "ignoredLayerPairs": [[3]]})", "physics.json: /ignoredLayerPairs/0"},
        {R"({"type": "PhysicsSettings", "gravity": "down"})", "/gravity"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "physics.json") << c.json;
        RuntimeOptions options;
        options.contentDir = dir.string();
        Runtime local(options);
        if (*c.error) {
            try {
                PhysicsWorld::Get();
                ADD_FAILURE() << "no error for " << c.json;
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
            continue;
        }
        EXPECT_EQ(Physics::gravity(), Vec3(0, -20, 0));
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 3));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
    }
    std::filesystem::remove_all(dir);
}

TEST(PhysicsSettingsFile, ProjectFileNamesTheGameLayers) {
    Runtime rt;
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    EXPECT_EQ(LayerMask::NameToLayer("HookAttachLayer"), 29);
    EXPECT_EQ(LayerMask::LayerToName(17), "Interactable");
    EXPECT_EQ(LayerMask::GetMask({"Water", "Slide", "NoSuchLayer"}).value, (1u << 4) | (1u << 21));
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
}

// Static colliders deep in a hierarchy are synced only when something up their chain changed;
// each kind of change up the chain must still move them, also up a chain that has just grown.
TEST_F(LayersAndQueries, StaticCollidersFollowEveryChangeUpTheirChain) {
    GameObject* root = Object("Root", Vec3(0, 0, 0));
    GameObject* mid = Object("Mid", Vec3(0, 0, 0));
    mid->transform()->SetParent(root->transform());
    GameObject* leaf = Object("Leaf", Vec3(0, 0, 2));
    leaf->transform()->SetParent(mid->transform());
    Sphere(leaf, 0.5f);
    GameObject* other = Object("Other", Vec3(0, 10, 0));
    auto hitAt = [&](const Vec3& p) {
        Steps(1);
        return Physics::OverlapSphere(p, 0.1f).size() == 1u;
    };
    ASSERT_TRUE(hitAt(Vec3(0, 0, 2)));
    EXPECT_TRUE(hitAt(Vec3(0, 0, 2))) << "an unchanged chain stays where it was";
    root->transform()->SetPosition(Vec3(4, 0, 0));
    EXPECT_TRUE(hitAt(Vec3(4, 0, 2))) << "root moved";
    mid->transform()->SetLocalRotation(AngleAxis(90.f, Vec3(0, 1, 0)));
    EXPECT_TRUE(hitAt(Vec3(6, 0, 0))) << "middle turned";
    mid->transform()->SetLocalScale(Vec3(2.f));
    EXPECT_TRUE(hitAt(Vec3(8, 0, 0))) << "middle scaled";
    leaf->transform()->SetParent(other->transform(), false);
    EXPECT_TRUE(hitAt(Vec3(0, 10, 2))) << "moved under another parent";
    EXPECT_TRUE(hitAt(Vec3(0, 10, 2))) << "standing under it";
    GameObject* carrier = Object("Carrier", Vec3(0, -10, 0));
    other->transform()->SetParent(carrier->transform());
    EXPECT_TRUE(hitAt(Vec3(0, 10, 2))) << "its parent moved under another parent";
    carrier->transform()->SetPosition(Vec3(0, -5, 0));
    EXPECT_TRUE(hitAt(Vec3(0, 15, 2))) << "the new grandparent moved, alone";
    // A moved transform destroyed before the step leaves no trace of its move behind.
    other->transform()->SetPosition(Vec3(0, 30, 0));
    DestroyImmediate(other);
    EXPECT_FALSE(hitAt(Vec3(0, 15, 2)));
}

// The broadphase keeps objects that rest apart from those that move; a query sees both, and
// nothing beyond the boxes it touches.
TEST_F(LayersAndQueries, OverlapFindsRestingAndMovingCollidersAlike) {
    Physics::SetGravity(Vec3(0));
    GameObject* ball = Object("Ball", Vec3(0, 0, 0));
    Sphere(ball, 0.5f);
    Body(ball)->SetVelocity(Vec3(0, 0, 10));
    GameObject* wall = Object("Wall", Vec3(0, 0, 50));
    Sphere(wall, 0.5f);
    Steps(20);
    const Vec3 at = ball->transform()->position();
    ASSERT_GT(at.z, 3.f);
    EXPECT_EQ(Physics::OverlapSphere(at, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(at + Vec3(0, 0, 1.f), 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 50), 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 0, 25), 1.f).empty());
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 25), 30.f).size(), 2u);
}
