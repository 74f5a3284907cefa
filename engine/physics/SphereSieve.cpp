/*
 * Decides by plain distance arithmetic whether a sphere overlaps a Bullet collision object, and
 * answers Ask when the distance is too close to call. SphereMeetsObject passes a single shape, or
 * each child of a compound in turn, to SphereMeetsShape. That brings the sphere's centre into the
 * shape's own space, measures to its core and compares the result with the reach. Colliders are
 * collected only on a sure Yes, and one unsure child makes the whole compound unsure.
 */
#include "engine/physics/SphereSieve.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include <BulletCollision/CollisionShapes/btConcaveShape.h>

namespace engine {

// Wider than the error of Bullet's distances and of the pose arithmetic at a level's size.
btScalar SphereSureBand(btScalar reach) {
    return btScalar(0.01) + btScalar(0.01) * reach;
}

namespace {

// `distance` from the sphere's centre to the shape's core, which the shape's margin and the
// sphere's radius together must reach.
SphereMeets Judge(btScalar distance, btScalar reach) {
    // With a reach of 1 the band is 0.02: above 1.02 is a No, below 0.98 a Yes, and what lies
    // between, both ends included, is an Ask.
    const btScalar band = SphereSureBand(reach);
    if (distance > reach + band) return SphereMeets::No;
    if (distance < reach - band) return SphereMeets::Yes;
    return SphereMeets::Ask;
}

// Takes p relative to the box's centre, along its axes. Each axis counts only what sticks out past
// the half extent, so a point inside gives 0; half (1, 1, 1) and p (4, 5, 0) give (3, 4, 0), a
// distance of 5.
btScalar DistanceToBox(const btVector3& p, const btVector3& half) {
    const btVector3 out(std::max(btFabs(p.x()) - half.x(), btScalar(0)),
                        std::max(btFabs(p.y()) - half.y(), btScalar(0)),
                        std::max(btFabs(p.z()) - half.z(), btScalar(0)));
    return out.length();
}

// The point of triangle abc nearest to p, by the region p lies in (vertex, edge or face).
btVector3 NearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, and vb and va below, are unscaled weights of the corners c, b and a. One that is zero or
    // negative puts p on or beyond the opposite edge, and the dot products beside it check that p
    // falls between that edge's ends.
    const btScalar vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so the quotient is the share of the way from a to b: a
    // at x 0, b at x 2 and p at x 0.5 give 1 / (1 + 3) = 0.25.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the face is left here. Dividing by the sum makes the three weights add up to 1, so a's
    // share need not be written out.
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// A sphere against the triangles of a mesh: Bullet measures each from the sphere's centre, with
// no margin, and skips the ones without area.
struct TriangleSieve : btTriangleCallback {
    btVector3 center;
    btScalar radius = 0;
    btScalar band = 0;
    SphereMeets meets = SphereMeets::No;
    void processTriangle(btVector3* t, int, int) override {
        // One sure touch settles the mesh, so later triangles must not turn a Yes back into Ask.
        if (meets == SphereMeets::Yes) return;
        const btScalar d = (center - NearestOnTriangle(center, t[0], t[1], t[2])).length();
        // A triangle out of reach leaves the answer as it is: an Ask from an earlier one stands,
        // though a later one may still raise it to Yes.
        if (d > radius + band) return;
        // This is the square of twice the area, so the limit of 1e-8 stands for an area of 5e-5. A
        // smaller triangle gives at most Ask, since Bullet may skip it.
        const btScalar area2 = (t[1] - t[0]).cross(t[2] - t[0]).length2();
        meets = d < radius - band && area2 > btScalar(1e-8) ? SphereMeets::Yes : SphereMeets::Ask;
    }
};

}  // namespace

SphereMeets SphereMeetsShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                             btScalar radius) {
    // The pose only turns and moves, so distances in the shape's space equal those in the world.
    const btVector3 local = pose.invXform(center);
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return Judge(local.length(), static_cast<const btSphereShape&>(shape).getRadius() + radius);
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet's box is its core box rounded by the margin, inside the box as given.
            const auto& box = static_cast<const btBoxShape&>(shape);
            return Judge(DistanceToBox(local, box.getHalfExtentsWithoutMargin()), box.getMargin() + radius);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int up = capsule.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // The half height leaves out the round caps, so clamping gives the nearest point of
            // the core segment, and the radius covers sides and caps alike.
            onAxis[up] = btClamped(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return Judge((local - onAxis).length(), capsule.getRadius() + radius);
        }
        case EMPTY_SHAPE_PROXYTYPE:
            return SphereMeets::No;
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            TriangleSieve sieve;
            sieve.center = local;
            sieve.radius = radius;
            sieve.band = SphereSureBand(radius);
            // The query box is wider by the band so that triangles just outside the radius are
            // visited too; without it they could be passed over and the answer be No instead of
            // Ask.
            const btVector3 reach(radius + sieve.band, radius + sieve.band, radius + sieve.band);
            static_cast<const btConcaveShape&>(shape).processAllTriangles(&sieve, local - reach, local + reach);
            return sieve.meets;
        }
        default: {
            // Anything else only when clear of its bounds, margin included.
            btVector3 lo, hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 mid = (lo + hi) * btScalar(0.5);
            const btScalar distance = DistanceToBox(local - mid, (hi - lo) * btScalar(0.5));
            // Never Yes, because a shape need not fill its bounds.
            return distance > radius + SphereSureBand(radius) ? SphereMeets::No : SphereMeets::Ask;
        }
    }
}

SphereMeets SphereMeetsObject(const btCollisionObject& o, const btVector3& center, btScalar radius, LayerMask mask,
                              std::vector<Collider*>& out) {
    const btCollisionShape& shape = *o.getCollisionShape();
    auto touch = [&](int index) {
        Collider* c = PhysicsWorld::ColliderOf(&o, index);
        // Yes speaks of geometry alone: a collider that is null or outside the mask is not added,
        // yet the answer stays Yes.
        if (c && mask.Contains(c->gameObject()->layer())) out.push_back(c);
    };
    if (!shape.isCompound()) {
        const SphereMeets meets = SphereMeetsShape(shape, o.getWorldTransform(), center, radius);
        if (meets == SphereMeets::Yes) touch(-1);
        return meets;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // Marks where this object's entries start. If child 0 adds a collider and child 1 is unsure,
    // the list is cut back to this length and the caller's earlier entries remain.
    const size_t before = out.size();
    bool any = false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        const SphereMeets meets =
            child.isCompound() ? SphereMeets::Ask
                               : SphereMeetsShape(child, o.getWorldTransform() * compound.getChildTransform(i),
                                                  center, radius);
        // Bullet names a mesh's touch by its triangle, not by the child: left to it.
        if (meets == SphereMeets::Ask || (meets == SphereMeets::Yes && child.isConcave())) {
            out.resize(before);
            return SphereMeets::Ask;
        }
        if (meets == SphereMeets::Yes) {
            touch(i);
            any = true;
        }
    }
    // A compound without children ends here as No.
    return any ? SphereMeets::Yes : SphereMeets::No;
}

}  // namespace engine
