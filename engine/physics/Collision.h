#pragma once
// What a collision callback is told: the other side of the contact, seen from the receiver.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vec3 point{0.f};   // world position on the contact
    Vec3 normal{0.f};  // unit, pointing from the other collider towards the receiver
    float separation = 0.f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, or null for a static collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the receiver relative to the other side at the step, units/s.
    Vec3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
