/*
 * Forwards each static call to the current PhysicsWorld and keeps no state itself. Because
 * PhysicsWorld::Get() adds a world when the runtime has none, even a read such as gravity() can
 * create one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    PhysicsWorld::Get().OverlapSphere(center, radius, mask, out);
    return out;
}

// The world clears `out` first, so earlier contents are lost, also when a negative radius ends the
// query early.
void Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out) {
    PhysicsWorld::Get().OverlapSphere(center, radius, mask, out);
}

// The world normalizes `direction`, so its length doesn't stretch maxDistance. `hit` is written
// only when the result is true.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RaycastHit* hit) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, mask, hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance, LayerMask mask) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, mask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask) {
    std::vector<RaycastHit> out;
    PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, mask, out);
    return out;
}

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

void Physics::SetGravity(const Vec3& g) { PhysicsWorld::Get().SetGravity(g); }

// Works both ways between a and b. Numbers outside 0..31 change nothing; a real change re-enters
// the objects of both layers in the broadphase.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }

}  // namespace engine
