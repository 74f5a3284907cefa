#include "PhysicsFixture.h"

#include <btBulletCollisionCommon.h>
#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/rope/Rope.h"

using namespace physics_test;

using Shapes = PhysicsFixture;

namespace {
// A flat square of two triangles, 20 x 20, at y = 0.
void FlatSquare(MeshCollider* mesh) {
    mesh->SetMesh({Vec3(-10, 0, -10), Vec3(10, 0, -10), Vec3(10, 0, 10), Vec3(-10, 0, 10)}, {0, 2, 1, 0, 3, 2});
}
}  // namespace

// Each shape rests on the floor at the height its dimensions and scale give.
TEST_F(Shapes, EachShapeRestsAtItsHeight) {
    struct Case {
        const char* name;
        float restY;
    };
    const Case cases[] = {{"sphere", 0.5f}, {"box", 0.75f}, {"capsuleY", 1.f}, {"capsuleX", 0.3f},
                          {"scaledSphere", 1.f}, {"convexMesh", 0.5f}};
    for (const Case& c : cases) {
        Runtime local;
        GameObject* ground = Object("Ground", Vec3(0));
        FlatSquare(ground->AddComponent<MeshCollider>());
        GameObject* go = Object(c.name, Vec3(0, 3, 0));
        const std::string n = c.name;
        if (n == "sphere") Sphere(go, 0.5f);
        if (n == "box") Box(go, Vec3(1, 1.5f, 1));
        if (n == "scaledSphere") {
            go->transform()->SetLocalScale(Vec3(2.f));
            Sphere(go, 0.5f);
        }
        if (n.rfind("capsule", 0) == 0) {
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->SetRadius(0.3f);
            cap->SetHeight(2.f);
            cap->SetDirection(n == "capsuleX" ? 0 : 1);
        }
        if (n == "convexMesh") {
            auto* mesh = go->AddComponent<MeshCollider>();
            mesh->SetConvex(true);
            mesh->SetMesh({Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, -0.5f, -0.5f), Vec3(0.5f, -0.5f, 0.5f),
                           Vec3(-0.5f, -0.5f, 0.5f), Vec3(0, 0.5f, 0)},
                          {0, 1, 2, 0, 2, 3, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
        }
        Rigidbody* rb = Body(go);
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation);  // no tipping: the height is the test
        for (int i = 0; i < 120; ++i) local.Frame(0.02f);
        EXPECT_NEAR(go->transform()->position().y, c.restY, 0.06f) << c.name;
    }
}

// A mesh collider disabled at run time lets things through; re-enabled it catches them again.
TEST_F(Shapes, MeshColliderEnableDisable) {
    GameObject* ground = Object("Slide", Vec3(0));
    auto* mesh = ground->AddComponent<MeshCollider>();
    FlatSquare(mesh);
    GameObject* ball = Object("Ball", Vec3(0, 1, 0));
    Sphere(ball, 0.5f);
    Body(ball);
    Steps(150);  // long enough to fall asleep on it
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    mesh->SetEnabled(false);
    Steps(30);
    EXPECT_LT(ball->transform()->position().y, 0.f);
    ball->transform()->SetPosition(Vec3(0, 1, 0));
    mesh->SetEnabled(true);
    Steps(50);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    mesh->SetMesh({Vec3(0), Vec3(1, 0, 0)}, {0, 1, 7});  // bad triangles are skipped, not a crash
    Steps(5);
}

// Scaling an object at run time rescales its collider.
TEST_F(Shapes, RunTimeScaleReachesTheShape) {
    GameObject* go = Object("Magnet", Vec3(0));
    SphereCollider* s = Sphere(go, 0.5f);
    Steps(1);
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 2, 0), 0.1f).empty());
    go->transform()->SetLocalScale(Vec3(5.f));
    Steps(1);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 2, 0), 0.1f).size(), 1u);
    s->SetRadius(0.1f);  // radius set at run time works at once
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 2, 0), 0.1f).empty());
}

// Content names the physics components and their fields.
TEST_F(Shapes, ComponentsComeFromTemplates) {
    const Template t("test/ball.json", nlohmann::json::parse(R"({
        "name": "Ball", "position": [0, 3, 0], "layer": 18,
        "components": [
            {"type": "SphereCollider", "m_Radius": 0.5, "m_Center": [0, 0, 0]},
            {"type": "Rigidbody", "m_Mass": 2, "m_Drag": 0.5, "m_Constraints": 2, "m_CollisionDetection": "Continuous"},
            {"type": "Rope", "m_RestLength": 3, "m_Resolution": 0.25, "m_Att2Transform": "."}
        ],
        "children": [{"name": "Hit", "components": [{"type": "BoxCollider", "m_Size": [2, 2, 2], "m_IsTrigger": true}]}]
    })"));
    GameObject* go = Instantiate(t);
    auto* rb = go->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass(), 2.f);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionX);
    EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    auto* trigger = go->GetComponentInChildren<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_EQ(trigger->attachedRigidbody(), rb);
    auto* rope = go->GetComponent<Rope>();
    EXPECT_EQ(rope->attachment(1), go->transform());
    EXPECT_EQ(rope->elementCount(), 12);
    Steps(10);
    EXPECT_LT(go->transform()->position().y, 3.f);
}

// Identical static meshes share one triangle tree; another scale or other triangles get their
// own; each placed copy still collides where it stands, also after the first copy is gone.
TEST_F(Shapes, IdenticalMeshCollidersShareOneTree) {
    auto tree = [](MeshCollider* m) {
        return static_cast<btBvhTriangleMeshShape*>(m->shape())->getOptimizedBvh();
    };
    auto place = [&](const char* name, Vec3 at, Vec3 scale = Vec3(1.f)) {
        GameObject* go = Object(name, at);
        go->transform()->SetLocalScale(scale);
        auto* mesh = go->AddComponent<MeshCollider>();
        FlatSquare(mesh);
        return mesh;
    };
    MeshCollider* a = place("A", Vec3(0, 0, 0));
    MeshCollider* b = place("B", Vec3(100, 0, 0));
    MeshCollider* wide = place("Wide", Vec3(200, 0, 0), Vec3(2, 1, 1));
    MeshCollider* other = place("Other", Vec3(300, 0, 0));
    other->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {0, 1, 2});
    Steps(1);
    EXPECT_EQ(tree(a), tree(b));
    EXPECT_NE(tree(a), tree(wide));
    EXPECT_NE(tree(a), tree(other));
    // A shape over a shared tree takes the tree's bounds: the ones Bullet finds walking the triangles.
    std::vector<float> positions = {-20, 0, -10, 20, 0, -10, 20, 0, 10, -20, 0, 10};
    std::vector<int> indices = {0, 2, 1, 0, 3, 2};
    btTriangleIndexVertexArray data(2, indices.data(), 3 * sizeof(int), 4, positions.data(), 3 * sizeof(float));
    const btBvhTriangleMeshShape walked(&data, true);
    const auto* shared = static_cast<const btBvhTriangleMeshShape*>(wide->shape());
    auto xyz = [](const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); };
    EXPECT_EQ(xyz(shared->getLocalAabbMin()), xyz(walked.getLocalAabbMin()));
    EXPECT_EQ(xyz(shared->getLocalAabbMax()), xyz(walked.getLocalAabbMax()));
    DestroyImmediate(a->gameObject());
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(105, 5, 0), Vec3(0, -1, 0), &hit, 10.f));
    EXPECT_EQ(hit.collider, b);
    ASSERT_TRUE(Physics::Raycast(Vec3(215, 5, 0), Vec3(0, -1, 0), &hit, 10.f));
    EXPECT_EQ(hit.collider, wide);
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), &hit, 10.f));
}
