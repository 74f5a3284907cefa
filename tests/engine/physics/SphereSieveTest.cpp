// The sphere sieve's sure answers are Bullet's own: every shape kind the colliders make (spheres,
// boxes thick and thin, capsules on each axis, meshes, hulls, compounds), turned and far from the
// origin as on a long level, probed just inside and just outside the band around first touch,
// deep inside and far away, and at random; and a probe clear of the band is decided without Bullet.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/SphereSieve.h"

using engine::SphereMeets;

namespace {

// Bullet's contact test of a sphere against one object, counted as the engine's overlap query
// counts it: any point at no distance or less.
struct SieveTouch : btCollisionWorld::ContactResultCallback {
    bool touched = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0) touched = true;
        return 0;
    }
};

class SieveWorld {
public:
    SieveWorld() : m_dispatcher(&m_config), m_world(&m_dispatcher, &m_broadphase, &m_config) {}

    bool BulletTouches(btCollisionObject& target, const btVector3& center, btScalar radius) {
        btSphereShape sphere(radius);
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
        SieveTouch touch;
        m_world.contactPairTest(&probe, &target, touch);
        return touch.touched;
    }

private:
    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btCollisionWorld m_world;
};

struct SieveShape {
    std::string name;
    std::shared_ptr<btCollisionShape> shape;
    // A point on the surface Bullet tests (margins included) and its outward normal, both local.
    btVector3 surface, normal;
    btVector3 inside;  // a point well inside (local); the surface point for a mesh
    bool solid = true;  // the sieve can answer "touches" (not a hull)
};

std::vector<SieveShape> SieveShapes(std::vector<std::unique_ptr<btTriangleMesh>>& meshes) {
    std::vector<SieveShape> cases;
    cases.push_back({"sphere", std::make_shared<btSphereShape>(0.7f), {0, 0.7f, 0}, {0, 1, 0}, {0, 0, 0}});
    auto box = std::make_shared<btBoxShape>(btVector3(1.f, 0.5f, 2.f));
    box->setMargin(0.04f);
    cases.push_back({"box face", box, {0, 0.5f, 0.3f}, {0, 1, 0}, {0.2f, 0, 0}});
    // Bullet rounds the box's edges and corners by its margin.
    const btScalar corner = 0.04f * (1.f - 1.f / btSqrt(3.f));
    cases.push_back({"box corner", box, btVector3(1.f, 0.5f, 2.f) - btVector3(corner, corner, corner),
                     btVector3(1, 1, 1).normalized(), {0, 0, -1.5f}});
    auto thin = std::make_shared<btBoxShape>(btVector3(2.f, 0.02f, 2.f));
    thin->setMargin(0.01f);
    cases.push_back({"thin box", thin, {0.5f, 0.02f, -0.5f}, {0, 1, 0}, {0, 0, 0}});
    cases.push_back({"capsule y side", std::make_shared<btCapsuleShape>(0.3f, 1.2f), {0.3f, 0.2f, 0}, {1, 0, 0},
                     {0, 0.5f, 0}});
    cases.push_back({"capsule y cap", std::make_shared<btCapsuleShape>(0.3f, 1.2f), {0, 0.9f, 0}, {0, 1, 0},
                     {0, -0.5f, 0}});
    cases.push_back({"capsule x", std::make_shared<btCapsuleShapeX>(0.5f, 3.f), {1.f, 0, -0.5f}, {0, 0, -1},
                     {-1.f, 0, 0}});
    cases.push_back({"capsule z", std::make_shared<btCapsuleShapeZ>(0.25f, 0.5f), {0, 0, -0.5f}, {0, 0, -1},
                     {0, 0, 0.2f}});
    // A floor of two triangles and a ramp: a mesh is touched at its triangles, margin aside.
    meshes.push_back(std::make_unique<btTriangleMesh>());
    btTriangleMesh& mesh = *meshes.back();
    mesh.addTriangle({-3, 0, -3}, {3, 0, -3}, {3, 0, 3});
    mesh.addTriangle({-3, 0, -3}, {3, 0, 3}, {-3, 0, 3});
    mesh.addTriangle({-3, 0, 3}, {3, 0, 3}, {0, 2, 6});
    auto tree = std::make_shared<btBvhTriangleMeshShape>(&mesh, true);
    cases.push_back({"mesh face", tree, {1.f, 0, -1.f}, {0, 1, 0}, {1.f, 0, -1.f}});
    cases.push_back({"mesh edge", tree, {-3.f, 0, 0.5f}, {-1, 0, 0}, {-3.f, 0, 0.5f}});
    auto hull = std::make_shared<btConvexHullShape>();
    for (const btVector3& p : {btVector3(-1, 0, -1), btVector3(1, 0, -1), btVector3(0, 0, 1), btVector3(0, 1.5f, 0)})
        hull->addPoint(p, false);
    hull->recalcLocalAabb();
    cases.push_back({"hull", hull, {0, 1.5f + hull->getMargin(), 0}, {0, 1, 0}, {0, 0.4f, -0.2f}, false});
    return cases;
}

struct SieveProbe {
    btVector3 center;
    btScalar radius;
};

// First touch of a sphere of `radius` coming along the surface normal, and around it: the band's
// edges from both sides, deep inside and far away.
std::vector<SieveProbe> SieveEdgeProbes(const SieveShape& c, btScalar radius, std::vector<bool>& mustDecide) {
    std::vector<SieveProbe> probes;
    mustDecide.clear();
    const btScalar band = engine::SphereSureBand(radius + (c.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE
                                                               ? 0.f
                                                               : c.shape->getMargin()));
    for (const btScalar k : {-3.f, -1.05f, -0.95f, -0.5f, 0.f, 0.5f, 0.95f, 1.05f, 3.f, 40.f}) {
        probes.push_back({c.surface + c.normal * (radius + k * band), radius});
        // A hull is only ever a sure miss, and only clear of its (loose) bounds.
        mustDecide.push_back(c.solid ? k > 1.f || k < -1.f : k > 10.f);
    }
    probes.push_back({c.inside, radius});
    mustDecide.push_back(c.solid);
    return probes;
}

}  // namespace

TEST(SphereSieveTest, ASureAnswerIsBulletsAndOnlyTheBandIsLeftToIt) {
    SieveWorld world;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> spread(-4.f, 4.f);
    // Turned and far along the race, as a level's pieces lie.
    const btTransform poses[] = {btTransform::getIdentity(),
                                 btTransform(btQuaternion(btVector3(1, 0.2f, 0).normalized(), 0.6f),
                                             btVector3(0.5f, 3.f, 812.f))};
    for (const SieveShape& c : SieveShapes(meshes)) {
        for (const btTransform& pose : poses) {
            btCollisionObject target;
            target.setCollisionShape(c.shape.get());
            target.setWorldTransform(pose);
            for (const btScalar radius : {0.25f, 0.5f, 1.3f}) {
                std::vector<bool> mustDecide;
                const std::vector<SieveProbe> edges = SieveEdgeProbes(c, radius, mustDecide);
                for (size_t i = 0; i < edges.size(); ++i) {
                    const btVector3 at = pose * edges[i].center;
                    const SphereMeets meets = engine::SphereMeetsShape(*c.shape, pose, at, radius);
                    const bool bullet = world.BulletTouches(target, at, radius);
                    SCOPED_TRACE(c.name + " radius " + std::to_string(radius) + " probe " + std::to_string(i));
                    if (mustDecide[i]) {
                        EXPECT_NE(meets, SphereMeets::Ask);
                    }
                    if (meets != SphereMeets::Ask) {
                        EXPECT_EQ(meets == SphereMeets::Yes, bullet);
                    }
                }
                int decided = 0;
                for (int n = 0; n < 200; ++n) {
                    const btVector3 at = pose * (c.surface + btVector3(spread(rng), spread(rng), spread(rng)));
                    const SphereMeets meets = engine::SphereMeetsShape(*c.shape, pose, at, radius);
                    if (meets == SphereMeets::Ask) continue;
                    ++decided;
                    ASSERT_EQ(meets == SphereMeets::Yes, world.BulletTouches(target, at, radius))
                        << c.name << " radius " << radius << " random probe " << n;
                }
                EXPECT_GT(decided, c.solid ? 180 : 100) << c.name << ": most probes miss the band";
            }
        }
    }
}

TEST(SphereSieveTest, ACompoundIsSureOnlyWhenEachChildIs) {
    SieveWorld world;
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape ball(0.4f);
    btCompoundShape compound;
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, -1)), &box);
    compound.addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(0, 0, 1)), &ball);
    btCollisionObject body;
    body.setCollisionShape(&compound);
    body.setWorldTransform(btTransform(btQuaternion(btVector3(1, 0, 0), 0.3f), btVector3(0, 2, 400)));
    struct Case {
        btVector3 local;  // the probe's centre in the body's frame
        btScalar radius;
        SphereMeets meets;
    };
    const btScalar r = 0.3f;
    for (const Case& c : {Case{{0, 0, -1}, r, SphereMeets::Yes},         // in the box
                          Case{{0, 0, 1.5f}, r, SphereMeets::Yes},       // into the ball
                          Case{{0, 0, 0}, 0.05f, SphereMeets::No},       // between them
                          Case{{0, 3, 0}, r, SphereMeets::No},           // above both
                          Case{{0, 0, 1.7f}, r, SphereMeets::Ask},       // at the ball's first touch
                          Case{{0, 0.8f, -1}, r, SphereMeets::Ask}}) {   // at the box's
        const btVector3 at = body.getWorldTransform() * c.local;
        std::vector<engine::Collider*> out;
        const SphereMeets meets = engine::SphereMeetsObject(body, at, c.radius, engine::LayerMask(), out);
        EXPECT_EQ(meets, c.meets) << "at " << c.local.z();
        if (meets != SphereMeets::Ask) {
            EXPECT_EQ(meets == SphereMeets::Yes, world.BulletTouches(body, at, c.radius));
        }
        EXPECT_TRUE(out.empty()) << "a body without colliders names none";
    }
}
