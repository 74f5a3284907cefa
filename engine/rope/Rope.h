#pragma once
// A rope: a chain of particles solved by position projection inside the physics step, after
// Bullet's step. Its two ends pin to transforms; where an end's transform carries a dynamic
// Rigidbody, the rope pulls that body and the body pulls the rope (split by inverse mass).
// The pull is compliant and capped (m_MaxTension), so a fast kinematic end stretches the rope
// instead of dragging the body at its own speed; slack never pushes.
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/rope/RopeElement.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class Rope : public Component {
public:
    static constexpr float MIN_REST_LENGTH = 1e-3f;
    static constexpr float MAX_REST_LENGTH = 1e4f;
    static constexpr int MAX_ELEMENTS = 2048;

    Rope();
    ~Rope() override;

    float restLength() const { return m_RestLength; }
    // Sets the rest length, adding or removing particles after particle `cursor` so spacing stays
    // near the resolution. Any value is accepted: it is clamped to [MIN_REST_LENGTH, MAX_REST_LENGTH].
    void ChangeLength(float length, int cursor = 0);
    // Length along the particles (torn links left out).
    float CalculateLength() const;

    // Links in order from the first end.
    int elementCount() const { return static_cast<int>(m_elements.size()); }
    const RopeElement& element(int index) const {
        ENGINE_ASSERT(index >= 0 && index < elementCount(), "rope element index out of range");
        return m_elements[static_cast<size_t>(index)];
    }
    // Cuts one link: the two sides hang on as separate pieces and the ends stop pulling each other.
    bool Tear(int elementIndex);
    bool isTorn() const { return m_torn; }
    // Particle ranges of the pieces, from the first end (one piece until torn).
    int pieceCount() const;
    void Piece(int index, int& firstParticle, int& particleCount) const;

    // End 0 is the first particle, end 1 the last. The end particle jumps to the target at once.
    void SetAttachment(int end, Transform* target);
    Transform* attachment(int end) const;

    // Colliders the particles are kept out of (spheres, boxes and capsules).
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);

    // For drawing: world positions from the first end, and the rope's thickness.
    const std::vector<Vec3>& particlePositions() const { return m_positions; }
    int particleCount() const { return static_cast<int>(m_positions.size()); }
    float thickness() const { return m_Thickness; }
    void SetThickness(float t) { m_Thickness = t; }
    float resolution() const { return m_Resolution; }
    bool pullsBodies() const { return m_PullBodies; }
    void SetPullsBodies(bool pull) { m_PullBodies = pull; }
    float compliance() const { return m_Compliance; }
    void SetCompliance(float c) { m_Compliance = c; }
    float maxTension() const { return m_MaxTension; }
    void SetMaxTension(float t) { m_MaxTension = t; }

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    bool Recyclable() const override { return true; }
    void Recycle() override;

    // ---- plumbing for PhysicsWorld ------------------------------------------------------------
    void Simulate(float dt);
    void WorldGone() { m_registered = false; }

private:
    void Build();
    void EnsureBuilt();
    bool AnchorOf(int end, Vec3& position, Rigidbody*& dynamicBody) const;
    void PullBodies(float dt, Vec3& a0, Rigidbody* b0, Vec3& a1, Rigidbody* b1);
    // Resolves the registered colliders to world shapes once per step; particles test those.
    void GatherShapes();
    // Pushes one particle out of every gathered shape, in order.
    void Collide(Vec3& p) const;
    void ResetStraight(const Vec3& a, const Vec3& b);
    void RefreshRestLengths();

    // Rest length of the whole rope, units.
    float m_RestLength = 4.f;
    // Wanted spacing between particles, units.
    float m_Resolution = 0.5f;
    // Diameter for drawing and for collisions, units.
    float m_Thickness = 0.05f;
    // Stretch per newton of pull, m/N (0 = as stiff as a step allows).
    float m_Compliance = 1e-4f;
    // Strongest pull on a body, newtons: above it the rope stretches.
    float m_MaxTension = 60.f;
    // Projection passes over the links per step.
    int m_Iterations = 12;
    // Share of particle velocity lost per step, 0..1.
    float m_Damping = 0.02f;
    bool m_UseGravity = true;
    // False: the rope only follows its ends (a visible rope).
    bool m_PullBodies = true;
    Ref<Transform> m_Att1Transform;
    Ref<Transform> m_Att2Transform;
    std::vector<Ref<Collider>> m_Colliders;

    struct WorldShape {
        enum class Kind { Sphere, Capsule, Box } kind = Kind::Sphere;
        Vec3 center{0.f};  // sphere and box centre; capsule segment start
        Vec3 end{0.f};     // capsule segment end
        Vec3 half{0.f};    // box half size, rope radius included
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        Quat inverseRotation{1.f, 0.f, 0.f, 0.f};  // box: world to box axes
        float radius = 0.f;                        // sphere and capsule, rope radius included
    };
    std::vector<WorldShape> m_shapes;
    static void PushOut(const WorldShape& w, Vec3& p);

    std::vector<Vec3> m_positions;
    std::vector<Vec3> m_previous;
    std::vector<float> m_inverseMass;     // 0 for pinned particles
    std::vector<RopeElement> m_elements;  // element i joins particles i and i + 1
    bool m_torn = false;
    bool m_registered = false;
    bool m_simulated = false;  // until the first step, attaching an end lays the rope out afresh
};

// Called for every free particle at every pass: a particle outside a sphere, by far the most
// common answer, costs no call.
inline void Rope::Collide(Vec3& p) const {
    for (const WorldShape& w : m_shapes) {
        if (w.kind == WorldShape::Kind::Sphere) {
            const Vec3 d = p - w.center;
            if (glm::dot(d, d) >= w.radius * w.radius) continue;
        }
        PushOut(w, p);
    }
}

}  // namespace engine
