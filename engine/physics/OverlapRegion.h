#pragma once
// Many sphere overlaps inside one region, as a planner asks them: the broadphase is walked once
// for the region, keeping only the objects that hold a collider the queries care for (a layer
// mask and an optional filter), and each query then tests those alone. Every answer is exactly
// what Physics::OverlapSphere gives with the same mask, less the colliders the filter refuses; a
// sphere reaching outside the region asks the whole world. Gather again once the world changes.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

class btCollisionObject;

namespace engine {

class Collider;

class OverlapRegion {
public:
    using Keep = bool (*)(const Collider&);
    explicit OverlapRegion(LayerMask mask = LayerMask(), Keep keep = nullptr) : m_mask(mask), m_keep(keep) {}

    // Takes the objects of the current world inside the box [lo, hi].
    void Gather(const Vec3& lo, const Vec3& hi);
    // Forgets them: every query asks the whole world until the next Gather.
    void Clear();

    void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out);

private:
    bool Keeps(const Collider* c) const;
    bool HoldsKept(const btCollisionObject& o) const;

    LayerMask m_mask;
    Keep m_keep = nullptr;
    bool m_gathered = false;
    Vec3 m_lo{0.f}, m_hi{0.f};
    std::vector<btCollisionObject*> m_objects;
    struct Box {
        Vec3 lo, hi;
    };
    std::vector<Box> m_boxes;                // the broadphase box of each object, as gathered
    std::vector<btCollisionObject*> m_near;  // a query's objects whose boxes meet the sphere's
};

}  // namespace engine
