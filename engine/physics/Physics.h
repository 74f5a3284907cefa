#pragma once
// The game's entry to physics: queries, gravity and the layer collision matrix of the current
// runtime's world.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    // Colliders (triggers included) touching a sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = LayerMask());
    // The same into a buffer the caller keeps (no allocation once it has grown).
    static void OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out);
    // The first collider (triggers included) along a ray; false when it meets none.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = 1e6f,
                        LayerMask mask = LayerMask(), RaycastHit* hit = nullptr);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance = 1e6f,
                        LayerMask mask = LayerMask());
    // Every collider along a ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = 1e6f,
                                              LayerMask mask = LayerMask());

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    // Layers a and b pass through each other while `ignore` holds.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
