#pragma once
// Pins one end of the rope on the same object to a transform (set in content or at run time).
// Where the transform carries a dynamic Rigidbody the rope and the body pull each other.
#include "engine/core/Component.h"
#include "engine/data/EnumTraits.h"

namespace engine {

class Transform;

enum class RopeEnd { First, Last };

class RopeAttachment : public Component {
public:
    Transform* target() const { return m_Target.Get(); }
    // The rope's end particle moves to the target at once.
    void SetTarget(Transform* target);
    RopeEnd end() const { return m_End; }
    void SetEnd(RopeEnd end) { m_End = end; }

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    bool Recyclable() const override { return true; }  // nothing besides its fields

private:
    Ref<Transform> m_Target;
    RopeEnd m_End = RopeEnd::First;
};

}  // namespace engine

ENGINE_ENUM(engine::RopeEnd, First, Last)
