#include "engine/physics/OverlapRegion.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool OverlapRegion::Keeps(const Collider* c) const {
    return c && m_mask.Contains(c->gameObject()->layer()) && (!m_keep || m_keep(*c));
}

// An object is one collider, or a body carrying several (a compound, by child index).
bool OverlapRegion::HoldsKept(const btCollisionObject& o) const {
    if (o.getUserIndex() == PhysicsWorld::OWNER_COLLIDER) return Keeps(PhysicsWorld::ColliderOf(&o, -1));
    if (o.getUserIndex() != PhysicsWorld::OWNER_BODY) return false;
    const Rigidbody* rb = PhysicsWorld::BodyOf(&o);
    return std::any_of(rb->colliders().begin(), rb->colliders().end(), [this](const Collider* c) { return Keeps(c); });
}

void OverlapRegion::Gather(const Vec3& lo, const Vec3& hi) {
    PhysicsWorld::Get().GatherObjects(lo, hi, m_objects);
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [this](const btCollisionObject* o) { return !HoldsKept(*o); }),
                    m_objects.end());
    // Their boxes side by side: a query reads them without a walk to every object's proxy.
    m_boxes.clear();
    for (const btCollisionObject* o : m_objects) {
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        m_boxes.push_back(proxy ? Box{ToGlm(proxy->m_aabbMin), ToGlm(proxy->m_aabbMax)} : Box{Vec3(INFINITY), Vec3(-INFINITY)});
    }
    m_lo = lo;
    m_hi = hi;
    m_gathered = true;
}

void OverlapRegion::Clear() {
    m_objects.clear();
    m_boxes.clear();
    m_gathered = false;
}

void OverlapRegion::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out) {
    PhysicsWorld& world = PhysicsWorld::Get();
    const bool inside = m_gathered && glm::all(glm::greaterThanEqual(center - Vec3(radius), m_lo)) &&
                        glm::all(glm::lessThanEqual(center + Vec3(radius), m_hi));
    if (inside) {
        // The world tests these boxes again, and the objects that pass.
        const Vec3 lo = center - Vec3(radius), hi = center + Vec3(radius);
        m_near.clear();
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            const Box& b = m_boxes[i];
            if (lo.x <= b.hi.x && hi.x >= b.lo.x && lo.y <= b.hi.y && hi.y >= b.lo.y && lo.z <= b.hi.z &&
                hi.z >= b.lo.z)
                m_near.push_back(m_objects[i]);
        }
        world.OverlapSphereAmong(m_near, center, radius, m_mask, out);
    } else if (m_keep) {
        // Only the objects holding a kept collider can add to the answer.
        world.GatherObjects(center - Vec3(radius), center + Vec3(radius), m_near);
        m_near.erase(std::remove_if(m_near.begin(), m_near.end(),
                                    [this](const btCollisionObject* o) { return !HoldsKept(*o); }),
                     m_near.end());
        world.OverlapSphereAmong(m_near, center, radius, m_mask, out);
    } else {
        world.OverlapSphere(center, radius, m_mask, out);
    }
    if (m_keep) out.erase(std::remove_if(out.begin(), out.end(), [this](const Collider* c) { return !m_keep(*c); }), out.end());
}

}  // namespace engine
