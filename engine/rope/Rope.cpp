/*
 * Simulates a rope as a chain of particles joined by elements of equal rest length. Each Simulate
 * step finds the two anchors, lets a taut rope pull the bodies it is tied to, moves the free
 * particles by Verlet integration, then has the solver restore link lengths and push particles out
 * of colliders. The chain is built lazily, on first use, from the serialized fields. A torn
 * element stays in the list with a flag, so pieces are found by scanning for flags. Positions,
 * previous positions and inverse masses share one index and must change size together; a whole
 * chain has one element fewer than particles.
 */
#include "engine/rope/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rope/RopeSolver.h"

namespace engine {

ENGINE_COMPONENT(Rope)

namespace {
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Two equal ends have no direction, so t stays 0 and a itself is the closest point.
    const float t = len2 > 0.f ? Clamp01(glm::dot(p - a, ab) / len2) : 0.f;
    return a + ab * t;
}

// Pushes p out of a ball of radius r around c.
void PushOutOfSphere(Vec3& p, const Vec3& c, float r) {
    const Vec3 d = p - c;
    const float len2 = glm::dot(d, d);
    if (len2 >= r * r) return;
    const float len = std::sqrt(len2);
    // At the very centre no direction is defined, so the point leaves upwards.
    p = len > 1e-6f ? c + d * (r / len) : c + Vec3(0.f, r, 0.f);
}
}  // namespace

Rope::Rope() = default;

Rope::~Rope() {
    // A rope destroyed while still enabled must leave the world's list, or the world would keep a
    // dangling pointer.
    if (m_registered)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveRope(this);
}

void Rope::Fields(FieldVisitor& f) {
    f("m_RestLength", m_RestLength);
    f("m_Resolution", m_Resolution);
    f("m_Thickness", m_Thickness);
    f("m_Compliance", m_Compliance);
    f("m_MaxTension", m_MaxTension);
    f("m_Iterations", m_Iterations);
    f("m_Damping", m_Damping);
    f("m_UseGravity", m_UseGravity);
    f("m_PullBodies", m_PullBodies);
    f("m_Att1Transform", m_Att1Transform);
    f("m_Att2Transform", m_Att2Transform);
    f("m_Colliders", m_Colliders);
}

void Rope::OnEnable() {
    EnsureBuilt();
    PhysicsWorld::Get().AddRope(this);
    m_registered = true;
}

void Rope::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveRope(this);
    m_registered = false;
}

void Rope::Recycle() {
    // A new rope has no particles until it is enabled; the buffers keep their storage.
    m_shapes.clear();
    // Empty positions are what EnsureBuilt takes as "not built", so this is what makes the next
    // enable build a new chain.
    m_positions.clear();
    m_previous.clear();
    m_inverseMass.clear();
    m_elements.clear();
    m_torn = false;
    m_registered = false;
    m_simulated = false;
}

// ---- shape of the chain -----------------------------------------------------------------------

void Rope::EnsureBuilt() {
    if (m_positions.empty()) Build();
}

void Rope::Build() {
    // std::clamp passes NaN through, so a length that is not finite has to be replaced first.
    if (!std::isfinite(m_RestLength)) m_RestLength = MIN_REST_LENGTH;
    m_RestLength = std::clamp(m_RestLength, MIN_REST_LENGTH, MAX_REST_LENGTH);
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(m_Resolution > 1e-3f)) m_Resolution = 1e-3f;
    // Rounds up so links are no longer than the resolution until MAX_ELEMENTS caps them: length 2
    // at 0.3 gives 7 links and 8 particles.
    const int links = std::clamp(static_cast<int>(std::ceil(m_RestLength / m_Resolution)), 1, MAX_ELEMENTS);
    Vec3 a = transform()->position();
    Vec3 b = a - Vec3(0.f, m_RestLength, 0.f);
    Rigidbody* ignored = nullptr;
    // AnchorOf leaves the position alone when an end has no active target, so the defaults above
    // survive.
    const bool hasA = AnchorOf(0, a, ignored);
    const bool hasB = AnchorOf(1, b, ignored);
    // With one end anchored, the free end hangs a full rest length below it, or in the next line
    // the free start is placed that far above.
    if (hasA && !hasB) b = a - Vec3(0.f, m_RestLength, 0.f);
    if (hasB && !hasA) a = b + Vec3(0.f, m_RestLength, 0.f);
    m_positions.resize(static_cast<size_t>(links) + 1);
    m_elements.assign(static_cast<size_t>(links), RopeElement{});
    for (int i = 0; i < links; ++i) m_elements[static_cast<size_t>(i)] = RopeElement{i, i + 1, 0.f, false};
    m_torn = false;
    ResetStraight(a, b);
    RefreshRestLengths();
}

void Rope::ResetStraight(const Vec3& a, const Vec3& b) {
    const size_t n = m_positions.size();
    for (size_t i = 0; i < n; ++i) m_positions[i] = Lerp(a, b, n > 1 ? static_cast<float>(i) / (n - 1) : 0.f);
    // Velocity is the difference between the two arrays, so equal arrays mean the chain starts at
    // rest.
    m_previous = m_positions;
    m_inverseMass.assign(n, 1.f);
}

void Rope::RefreshRestLengths() {
    // Shares the total evenly: a rest length of 2 over 7 elements gives about 0.286 each.
    const float each = m_RestLength / static_cast<float>(std::max<size_t>(1, m_elements.size()));
    for (RopeElement& e : m_elements) e.restLength = each;
}

void Rope::ChangeLength(float length, int cursor) {
    EnsureBuilt();
    if (!std::isfinite(length)) return;
    m_RestLength = std::clamp(length, MIN_REST_LENGTH, MAX_REST_LENGTH);
    if (m_torn) {
        // A torn rope is never reused: keep its pieces, only the lengths change.
        RefreshRestLengths();
        return;
    }
    // The small subtraction absorbs rounding: a ratio of 3.00005 still asks for 3 links, not 4.
    const int wanted =
        std::clamp(static_cast<int>(std::ceil(m_RestLength / m_Resolution - 1e-4f)), 1, MAX_ELEMENTS);
    while (static_cast<int>(m_elements.size()) < wanted) {
        // A new particle starts at the cursor, between it and its neighbour, at rest.
        const int c = std::clamp(cursor, 0, static_cast<int>(m_positions.size()) - 2);
        const Vec3 p = Lerp(m_positions[c], m_positions[c + 1], 0.5f);
        // The new particle takes over the cursor particle's velocity, so paying out a moving rope
        // does not brake it there.
        const Vec3 v = m_positions[c] - m_previous[c];
        m_positions.insert(m_positions.begin() + c + 1, p);
        m_previous.insert(m_previous.begin() + c + 1, p - v);
        m_inverseMass.insert(m_inverseMass.begin() + c + 1, 1.f);
        // A placeholder that keeps the count right; the loop at the end rewrites each element.
        m_elements.push_back(RopeElement{});
    }
    while (static_cast<int>(m_elements.size()) > wanted) {
        // Removing the particle after the cursor, never an end particle.
        const int n = static_cast<int>(m_positions.size());
        // More than one element is left here, so there are at least three particles and the range
        // 1 to n - 2 is not empty.
        const int r = std::clamp(cursor + 1, 1, n - 2);
        m_positions.erase(m_positions.begin() + r);
        m_previous.erase(m_previous.begin() + r);
        m_inverseMass.erase(m_inverseMass.begin() + r);
        m_elements.pop_back();
    }
    // Inserting or erasing shifts the particle indices, so the links are numbered afresh. No torn
    // flag is lost, because a torn rope returned earlier.
    for (size_t i = 0; i < m_elements.size(); ++i)
        m_elements[i] = RopeElement{static_cast<int>(i), static_cast<int>(i) + 1, 0.f, false};
    RefreshRestLengths();
}

float Rope::CalculateLength() const {
    // Measures the current geometry, which can differ from m_RestLength while the rope is
    // stretched or slack.
    float length = 0.f;
    for (const RopeElement& e : m_elements)
        if (!e.torn) length += glm::length(m_positions[e.particle2] - m_positions[e.particle1]);
    return length;
}

bool Rope::Tear(int elementIndex) {
    EnsureBuilt();
    if (elementIndex < 0 || elementIndex >= elementCount()) return false;
    RopeElement& e = m_elements[static_cast<size_t>(elementIndex)];
    // Tearing the same element twice answers false, so true means a new cut.
    if (e.torn) return false;
    e.torn = true;
    m_torn = true;
    return true;
}

int Rope::pieceCount() const {
    int pieces = m_positions.empty() ? 0 : 1;
    for (const RopeElement& e : m_elements) pieces += e.torn ? 1 : 0;
    return pieces;
}

void Rope::Piece(int index, int& firstParticle, int& particleCount) const {
    ENGINE_ASSERT(index >= 0 && index < pieceCount(), "rope piece index out of range");
    firstParticle = 0;
    particleCount = 0;
    int piece = 0;
    int start = 0;
    // Runs one step past the last element so that the chain's end closes the final piece. With 5
    // elements and element 2 torn, the pieces are particles 0 to 2 and 3 to 5.
    for (size_t i = 0; i <= m_elements.size(); ++i) {
        const bool cut = i == m_elements.size() || m_elements[i].torn;
        if (!cut) continue;
        if (piece == index) {
            firstParticle = start;
            particleCount = static_cast<int>(i) + 1 - start;
            return;
        }
        ++piece;
        start = static_cast<int>(i) + 1;
    }
}

// ---- ends and colliders -----------------------------------------------------------------------

void Rope::SetAttachment(int end, Transform* target) {
    EnsureBuilt();
    (end == 0 ? m_Att1Transform : m_Att2Transform) = target;
    // A detached end keeps its particle where it is; the next step finds no anchor and lets it
    // move freely.
    if (!target) return;
    if (!m_simulated && !m_torn) {
        // Not yet running: lay the whole rope out between its ends rather than stretch one link.
        Vec3 a = m_positions.front(), b = m_positions.back();
        Rigidbody* ignored = nullptr;
        AnchorOf(0, a, ignored);
        AnchorOf(1, b, ignored);
        ResetStraight(a, b);
        return;
    }
    // A running or torn rope keeps its shape: only the end particle jumps, with no velocity from
    // the jump, and the solver draws the rest after it.
    const size_t i = end == 0 ? 0 : m_positions.size() - 1;
    m_positions[i] = m_previous[i] = target->position();
}

Transform* Rope::attachment(int end) const {
    return (end == 0 ? m_Att1Transform : m_Att2Transform).Get();
}

// Returns whether the end is held. `position` is written only on true; `dynamicBody` is null when
// nothing there can be pulled, as with a kinematic body or one outside the world.
bool Rope::AnchorOf(int end, Vec3& position, Rigidbody*& dynamicBody) const {
    dynamicBody = nullptr;
    Transform* t = attachment(end);
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    position = t->position();
    // The target may be a child of the body it moves with, so the parents are searched too.
    Rigidbody* rb = t->gameObject()->GetComponentInParent<Rigidbody>();
    if (rb && rb->inWorld() && !rb->isKinematic()) dynamicBody = rb;
    return true;
}

void Rope::AddCollider(Collider* c) {
    for (const auto& r : m_Colliders)
        if (r.Get() == c) return;
    m_Colliders.emplace_back(c);
}

void Rope::RemoveCollider(Collider* c) {
    // Also sweeps out references whose collider is gone.
    m_Colliders.erase(std::remove_if(m_Colliders.begin(), m_Colliders.end(),
                                     [c](const Ref<Collider>& r) { return !r || r.Get() == c; }),
                      m_Colliders.end());
}

// ---- the step ---------------------------------------------------------------------------------

void Rope::Simulate(float dt) {
    EnsureBuilt();
    if (dt <= 0.f || m_positions.size() < 2) return;
    m_simulated = true;
    Vec3 a0(0.f), a1(0.f);
    Rigidbody* b0 = nullptr;
    Rigidbody* b1 = nullptr;
    const bool pinned0 = AnchorOf(0, a0, b0);
    const bool pinned1 = AnchorOf(1, a1, b1);
    // Must run before the ends are pinned, because it shifts a0 and a1 along with the bodies. A
    // torn rope passes no tension between its ends.
    if (pinned0 && pinned1 && !m_torn && m_PullBodies) PullBodies(dt, a0, b0, a1, b1);

    const size_t last = m_positions.size() - 1;
    // Gravity as a displacement for this step: 9.81 at dt = 0.02 moves a particle by about 0.004.
    const Vec3 g = m_UseGravity ? PhysicsWorld::Get().gravity() * dt * dt : Vec3(0.f);
    // Damping is the share of velocity lost per step, so its effect over time depends on the step
    // rate.
    const float keep = 1.f - Clamp01(m_Damping);
    for (size_t i = 0; i <= last; ++i) {
        const bool pinned = (i == 0 && pinned0) || (i == last && pinned1);
        // Zero inverse mass stands for a particle that corrections cannot move.
        m_inverseMass[i] = pinned ? 0.f : 1.f;
        if (pinned) {
            m_positions[i] = i == 0 ? a0 : a1;
            m_previous[i] = m_positions[i];
            continue;
        }
        const Vec3 v = (m_positions[i] - m_previous[i]) * keep;
        // Must follow the velocity above, which still needs the old previous position.
        m_previous[i] = m_positions[i];
        m_positions[i] += v + g;
    }
    // Refreshed before the solver runs, because the colliders may have moved since the last step.
    GatherShapes();
    ProjectChain(m_positions.data(), m_inverseMass.data(), m_elements.data(),
                 static_cast<int>(m_elements.size()), std::clamp(m_Iterations, 1, 64), !m_shapes.empty(),
                 [this](Vec3& p) { Collide(p); });
    for (const Vec3& p : m_positions) {
        if (Finite(p)) continue;
        // Never let a bad input poison the chain: lay it straight between the ends again.
        ResetStraight(pinned0 ? a0 : transform()->position(), pinned1 ? a1 : transform()->position());
        break;
    }
}

void Rope::PullBodies(float dt, Vec3& a0, Rigidbody* b0, Vec3& a1, Rigidbody* b1) {
    // A missing body counts as infinitely heavy and takes no share of the correction.
    const float w0 = b0 ? 1.f / b0->mass() : 0.f;
    const float w1 = b1 ? 1.f / b1->mass() : 0.f;
    // Nothing to do when neither end can move, or when both ends hang on one body, which cannot
    // pull itself.
    if (w0 + w1 <= 0.f || b0 == b1) return;
    const Vec3 d = a1 - a0;
    const float dist = glm::length(d);
    const float stretch = dist - m_RestLength;
    if (stretch <= 0.f || dist < 1e-6f) return;  // slack: a rope never pushes
    // One compliant (XPBD) projection of the end-to-end length, its impulse capped by the tension.
    const float alpha = std::max(0.f, m_Compliance) / (dt * dt);
    // Two bodies of mass 1 stretched by 0.2 with no compliance give 0.2 / 2 = 0.1, so each moves
    // 0.1; compliance enlarges the divisor and softens the pull.
    float lambda = stretch / (w0 + w1 + alpha);
    // A force over one step equals force * dt * dt here: a tension of 100 at dt = 0.02 caps lambda
    // at 0.04.
    lambda = std::min(lambda, std::max(0.f, m_MaxTension) * dt * dt);
    const Vec3 n = d / dist;
    if (b0) {
        const Vec3 delta = n * (w0 * lambda);
        b0->ApplyCorrection(delta, dt);
        // The anchor moves with its body, so the end particle is pinned at the corrected place in
        // this same step.
        a0 += delta;
    }
    if (b1) {
        const Vec3 delta = -n * (w1 * lambda);
        b1->ApplyCorrection(delta, dt);
        a1 += delta;
    }
}

void Rope::GatherShapes() {
    m_shapes.clear();
    // Shapes are grown by half the rope's thickness, so particles can be tested as plain points.
    const float radius = 0.5f * m_Thickness;
    for (const Ref<Collider>& ref : m_Colliders) {
        const Collider* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || c->isTrigger()) continue;
        WorldShape w;
        if (const auto* s = TagCast<const SphereCollider>(c)) {
            w.kind = WorldShape::Kind::Sphere;
            s->ShapePose(w.center, w.rotation);
            const Vec3 scale = glm::abs(s->transform()->lossyScale());
            // A ball cannot be stretched, so the largest axis scale counts: radius 0.5 at scale
            // (1, 2, 1) with thickness 0.2 gives 1.1.
            w.radius = s->radius() * std::max({scale.x, scale.y, scale.z}) + radius;
        } else if (const auto* cap = TagCast<const CapsuleCollider>(c)) {
            w.kind = WorldShape::Kind::Capsule;
            cap->WorldSegment(w.center, w.end, w.radius);
            w.radius += radius;
        } else if (const auto* box = TagCast<const BoxCollider>(c)) {
            w.kind = WorldShape::Kind::Box;
            box->ShapePose(w.center, w.rotation);
            // Computed once per step, as PushOut needs it for each particle it tests.
            w.inverseRotation = glm::inverse(w.rotation);
            // The absolute value keeps the half extents positive under a mirrored scale.
            w.half = glm::abs(box->size() * box->transform()->lossyScale()) * 0.5f + Vec3(radius);
        } else {
            continue;
        }
        m_shapes.push_back(w);
    }
}

void Rope::PushOut(const WorldShape& w, Vec3& p) {
    switch (w.kind) {
        case WorldShape::Kind::Sphere:
            PushOutOfSphere(p, w.center, w.radius);
            break;
        case WorldShape::Kind::Capsule:
            // A capsule acts as a ball centred at the point of its axis nearest to p.
            PushOutOfSphere(p, ClosestOnSegment(p, w.center, w.end), w.radius);
            break;
        case WorldShape::Kind::Box: {
            // In the box's own frame its faces line up with the axes, so each axis can be tested
            // alone.
            Vec3 local = w.inverseRotation * (p - w.center);
            const Vec3 depth = w.half - glm::abs(local);
            // The point is inside only if it is deeper than 0 on all three axes.
            if (depth.x <= 0.f || depth.y <= 0.f || depth.z <= 0.f) break;
            // Out through the nearest face.
            int axis = 0;
            // With half extents of 1 and a local point (0.2, 0.9, -0.5), the depths are 0.8, 0.1
            // and 0.5, so the point leaves through the y face at 1.
            if (depth.y < depth[axis]) axis = 1;
            if (depth.z < depth[axis]) axis = 2;
            local[axis] = local[axis] >= 0.f ? w.half[axis] : -w.half[axis];
            p = w.center + w.rotation * local;
            break;
        }
    }
}

}  // namespace engine
