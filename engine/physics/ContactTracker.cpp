/*
 * Turns the contact points of a step into callbacks on the objects involved. Collect groups the
 * points into sorted pairs, then Dispatch merges that list with the previous one and must run
 * after it, since it empties the current list. ColliderRemoved can cut in from inside a callback.
 * For that reason pairs are marked dead rather than erased, and the delivery code tests the mark
 * again after a handler returns.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Solid contacts count from this separation (Bullet keeps points a little before they touch).
constexpr float TOUCH_DISTANCE = 0.01f;

// A collider without a body counts as at rest. The velocity from before the step is used because
// the solver's response to the contact has already altered the current one.
Vec3 VelocityOf(const Collider* c) {
    const Rigidbody* rb = c->attachedRigidbody();
    return rb ? rb->velocityBeforeStep() : Vec3(0.f);
}

}  // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

// The trigger flag is part of the key, so the same two colliders as a solid pair and as a trigger
// pair are different entries. If the flag flips between two collected steps, the merge sees one
// pair end and another begin.
bool ContactTracker::Less(const Pair& x, const Pair& y) {
    if (x.idA != y.idA) return x.idA < y.idA;
    if (x.idB != y.idB) return x.idB < y.idB;
    return x.trigger < y.trigger;
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    m_raw.clear();
    m_cur.clear();
    m_points.clear();
    const int manifolds = dispatcher.getNumManifolds();
    // std::sort is not stable. This number keeps the points of a pair in the order Bullet listed
    // them.
    uint32_t sequence = 0;
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const bool anyMoving = IsMoving(o0) || IsMoving(o1);
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            // Looked up per point, not per manifold: the index goes into the lookup, so points of
            // one manifold can belong to different colliders of a compound.
            Collider* c0 = PhysicsWorld::ColliderOf(o0, pt.m_index0);
            Collider* c1 = PhysicsWorld::ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            // Kinematic or static against static: triggers only, never a collision.
            if (!trigger && !anyMoving) continue;
            // A trigger needs real overlap, while a solid contact may still have a small gap. At a
            // distance of 0.005 a solid pair counts and a trigger pair does not.
            if (pt.getDistance() >= (trigger ? 0.f : TOUCH_DISTANCE)) continue;
            Raw raw;
            raw.sequence = sequence++;
            // The lower id becomes side a whichever order Bullet used, so a pair has the same key
            // from step to step.
            const bool swap = c1->InstanceId() < c0->InstanceId();
            raw.pair.a = swap ? c1 : c0;
            raw.pair.b = swap ? c0 : c1;
            raw.pair.idA = raw.pair.a->InstanceId();
            raw.pair.idB = raw.pair.b->InstanceId();
            raw.pair.trigger = trigger;
            raw.point.point = ToGlm(0.5f * (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()));
            // Bullet's normal points from body 1 to body 0.
            const Vec3 n = ToGlm(pt.m_normalWorldOnB);
            // Stored as side a sees it. After a swap, a is body 1, so the normal has to be
            // reversed to point towards it.
            raw.point.normal = swap ? -n : n;
            raw.point.separation = pt.getDistance();
            raw.point.thisCollider = raw.pair.a;
            raw.point.otherCollider = raw.pair.b;
            m_raw.push_back(raw);
        }
    }
    std::sort(m_raw.begin(), m_raw.end(), [](const Raw& x, const Raw& y) {
        if (Less(x.pair, y.pair)) return true;
        if (Less(y.pair, x.pair)) return false;
        return x.sequence < y.sequence;
    });
    for (const Raw& r : m_raw) {
        // The sorted list puts equal pairs side by side, so a greater key starts a new pair.
        // Points of P, P, Q give P first 0, count 2 and Q first 2, count 1.
        if (m_cur.empty() || Less(m_cur.back(), r.pair)) {
            Pair p = r.pair;
            p.first = static_cast<uint32_t>(m_points.size());
            p.count = 0;
            p.relativeVelocity = VelocityOf(p.a) - VelocityOf(p.b);
            m_cur.push_back(p);
        }
        m_points.push_back(r.point);
        ++m_cur.back().count;
    }
}

// Walks two sorted lists in step. With P, Q before and Q, R now, P exits, Q stays and R enters.
// Indices stay valid during callbacks because a removal only marks entries.
void ContactTracker::Dispatch() {
    size_t i = 0, j = 0;
    while (i < m_prev.size() || j < m_cur.size()) {
        const bool hasPrev = i < m_prev.size();
        const bool hasCur = j < m_cur.size();
        if (hasPrev && m_prev[i].dead) {
            ++i;
            continue;
        }
        if (hasCur && m_cur[j].dead) {
            ++j;
            continue;
        }
        if (hasPrev && hasCur && !Less(m_prev[i], m_cur[j]) && !Less(m_cur[j], m_prev[i])) {
            // The old entry is retired before the callback. Otherwise a collider removed inside it
            // would be found in both lists and the pair could send two exits.
            m_prev[i].dead = true;
            m_cur[j].reported = true;
            Deliver(m_cur[j], Phase::Stay);
            ++i;
            ++j;
        } else if (hasCur && (!hasPrev || Less(m_cur[j], m_prev[i]))) {
            // Set before delivery, so a removal inside the enter callback finds the pair reported
            // and sends the exit.
            m_cur[j].reported = true;
            Deliver(m_cur[j], Phase::Enter);
            ++j;
        } else {
            Deliver(m_prev[i], Phase::Exit);
            m_prev[i].dead = true;
            ++i;
        }
    }
    m_prev.clear();
    for (const Pair& p : m_cur)
        if (!p.dead) m_prev.push_back(p);
    m_cur.clear();
}

void ContactTracker::ColliderRemoved(Collider* c) {
    // Shutting down: nobody is left to care, and listeners may already be gone.
    const Runtime* rt = Runtime::Current();
    const bool quiet = !rt || rt->isQuitting();
    for (std::vector<Pair>* list : {&m_prev, &m_cur}) {
        for (size_t k = 0; k < list->size(); ++k) {
            Pair& p = (*list)[k];
            if (p.dead || (p.a != c && p.b != c)) continue;
            // Marked before delivering, so a nested removal skips this pair.
            p.dead = true;
            // A pair still waiting for its enter in the current list sends nothing. If it also
            // touched last step, the entry in the previous list sends the exit.
            if (!p.reported || quiet) continue;
            // The leaving side hears nothing more; the other side hears its exit (once).
            const bool toA = p.b == c;
            const uint8_t bit = toA ? 1 : 2;
            if (p.exitSent & bit) continue;
            // Delivery stops at a dead pair, so it works on a copy with the mark cleared while the
            // listed pair stays dead.
            Pair exitPair = p;
            exitPair.dead = false;
            exitPair.count = 0;  // an exit carries no contact points
            DeliverSide(exitPair, Phase::Exit, toA);
        }
    }
    // Dead pairs stay in place (a dispatch may be walking these lists); the next dispatch drops them.
}

size_t ContactTracker::pairCount() const {
    size_t n = 0;
    for (const Pair& p : m_prev) n += p.dead ? 0 : 1;
    return n;
}

void ContactTracker::Deliver(Pair& pair, Phase phase) {
    DeliverSide(pair, phase, true);
    // The first side's handler may have removed either collider. ColliderRemoved has then dealt
    // with any exit still owed.
    if (!pair.dead) DeliverSide(pair, phase, false);
}

uint8_t ContactTracker::HookOf(bool trigger, Phase phase) {
    switch (phase) {
        case Phase::Enter: return trigger ? TRIGGER_ENTER_HOOK : COLLISION_ENTER_HOOK;
        case Phase::Stay: return trigger ? TRIGGER_STAY_HOOK : COLLISION_STAY_HOOK;
        default: return trigger ? TRIGGER_EXIT_HOOK : COLLISION_EXIT_HOOK;
    }
}

Collision& ContactTracker::AcquireCollision() {
    if (m_depth >= m_collisions.size()) m_collisions.push_back(std::make_unique<Collision>());
    return *m_collisions[m_depth];
}

void ContactTracker::DeliverSide(Pair& pair, Phase phase, bool sideA) {
    // Noted before any handler runs, so a removal during this exit does not send it to the same
    // side again.
    if (phase == Phase::Exit) pair.exitSent |= sideA ? 1 : 2;
    Collider* self = sideA ? pair.a : pair.b;
    Collider* other = sideA ? pair.b : pair.a;
    // Both the collider's own object and the object holding its body are told. When they are the
    // same object it is listed once.
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody())
        if (rb->gameObject() != targets[0]) targets[1] = rb->gameObject();
    // Most stays reach no one: only a type overriding a hook hears it.
    const uint8_t hook = HookOf(pair.trigger, phase);
    const auto hears = [hook](const GameObject* go) {
        return go && std::any_of(go->components().begin(), go->components().end(),
                                 [hook](const auto& c) { return c->HearsContact(hook); });
    };
    if (!hears(targets[0]) && !hears(targets[1])) return;
    Collision* collision = nullptr;
    if (!pair.trigger) {
        collision = &AcquireCollision();
        collision->collider = other;
        collision->rigidbody = other->attachedRigidbody();
        collision->gameObject = other->gameObject();
        collision->transform = other->transform();
        collision->relativeVelocity = sideA ? pair.relativeVelocity : -pair.relativeVelocity;
        collision->contacts.clear();
        // An exit must not read points: its range belongs to an earlier step, and Collect has
        // refilled the array since.
        for (uint32_t k = 0; k < pair.count && phase != Phase::Exit; ++k) {
            ContactPoint cp = m_points[pair.first + k];
            if (!sideA) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
            collision->contacts.push_back(cp);
        }
    }

    ++m_depth;
    for (GameObject* target : targets) {
        // Objects switched off (a scene unloading, a parent deactivated) hear nothing.
        if (!target || !target->activeInHierarchy()) continue;
        Ref<GameObject> alive(target);
        // A handler may destroy the object or change its component list, so both are checked again
        // on every turn and no iterator is held.
        for (size_t k = 0; alive && k < target->components().size(); ++k) {
            Component* comp = target->components()[k].get();
            if (!comp->enabled() || !comp->HearsContact(hook)) continue;
            if (pair.trigger) {
                if (phase == Phase::Enter) comp->OnTriggerEnter(*other);
                else if (phase == Phase::Stay) comp->OnTriggerStay(*other);
                else comp->OnTriggerExit(*other);
            } else {
                if (phase == Phase::Enter) comp->OnCollisionEnter(*collision);
                else if (phase == Phase::Stay) comp->OnCollisionStay(*collision);
                else comp->OnCollisionExit(*collision);
            }
            // A handler removed one of the two colliders, so the remaining components and objects
            // must not be handed this pair.
            if (pair.dead) break;
        }
        if (pair.dead) break;
    }
    --m_depth;
}

}  // namespace engine
