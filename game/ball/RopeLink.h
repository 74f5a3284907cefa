#pragma once
// Common ground of the ball's two rope objects: a simulated rope pinned between two transforms,
// lengthened and shortened through its cursor, torn in the middle, and drawn by a line that
// follows its particles.
#include "engine/core/Component.h"

namespace engine {
class LineRenderer;
class Rope;
class RopeAttachment;
class RopeCursor;
class Transform;
}  // namespace engine

class RopeLink : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;
    // Pooled rope objects (the subtypes say Recyclable) forget their ends.
    void Recycle() override;

    // Tears the rope at element count / 2 and rebuilds from the elements; IsRopeBroken after.
    void BreakRope();
    // Rest length + length.
    void AddExtraLength(float length);
    // Rest length + the dangling slack of a surface that does not shorten the rope.
    void AddGanglingRopeLength();

    engine::Rope* Rope() const;
    engine::RopeCursor* RopeCursor() const;
    engine::Transform* source() const { return m_Source.Get(); }
    engine::Transform* destination() const { return m_Destination.Get(); }

    bool IsRopeBroken = false;

    float m_GanglingRopeLength = 3.f;  // length of a rope left dangling from the ball (units)
protected:
    // Stores the ends, moves the template's attachment points onto them and pins the rope there.
    void PinEnds(engine::Transform* source, engine::Transform* destination);
    // The rest length through the cursor, so particles come and go where the cursor sits.
    void SetRestLength(float length);
    float restLength() const;

    engine::Ref<engine::RopeAttachment> m_Attachment1;
    engine::Ref<engine::RopeAttachment> m_Attachment2;
    engine::Ref<engine::Transform> m_Att1Transform;
    engine::Ref<engine::Transform> m_Att2Transform;
    engine::Ref<engine::Rope> m_Rope;
    engine::Ref<engine::RopeCursor> m_RopeCursor;
    engine::Ref<engine::LineRenderer> m_MeshRenderer;
    bool m_IsHooked = false;
    engine::Ref<engine::Transform> m_Source;
    engine::Ref<engine::Transform> m_Destination;
};
