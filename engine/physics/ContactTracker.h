#pragma once
// Turns Bullet's contact manifolds into enter / stay / exit callbacks per pair of colliders.
// Pairs are kept sorted by the colliders' creation order, so callbacks come in a fixed order.
// A collider that leaves (disabled or destroyed, even inside a callback) sends its exits at once
// and takes part in no further callback.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace engine {

class Collider;

class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();

    // Reads the pairs touching after this step.
    void Collect(btCollisionDispatcher& dispatcher);
    // Raises the callbacks for the change since the last step.
    void Dispatch();
    // Sends the exits of every reported pair of `c` and forgets them.
    void ColliderRemoved(Collider* c);
    // Pairs currently reported (for tests and debugging).
    size_t pairCount() const;

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint64_t idA = 0, idB = 0;
        bool trigger = false;
        bool dead = false;      // a side left, or the pair was consumed this step
        bool reported = false;  // its enter was sent
        uint8_t exitSent = 0;   // bit 1: side a heard its exit, bit 2: side b
        uint32_t first = 0, count = 0;  // range in m_points
        Vec3 relativeVelocity{0.f};     // of a relative to b
    };
    struct Raw {
        Pair pair;
        ContactPoint point;  // as seen by a
        uint32_t sequence = 0;
    };
    static bool Less(const Pair& x, const Pair& y);
    void Deliver(Pair& pair, Phase phase);
    void DeliverSide(Pair& pair, Phase phase, bool sideA);
    static uint8_t HookOf(bool trigger, Phase phase);  // the ContactHookBits a delivery raises
    Collision& AcquireCollision();

    std::vector<Raw> m_raw;
    std::vector<Pair> m_prev;
    std::vector<Pair> m_cur;
    std::vector<ContactPoint> m_points;
    std::vector<std::unique_ptr<Collision>> m_collisions;  // one per nesting depth
    size_t m_depth = 0;
};

}  // namespace engine
