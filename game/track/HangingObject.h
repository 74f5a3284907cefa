#pragma once
// A body that hangs from a rope of the rope simulation. The rope comes alive on the first frame,
// once the level build has placed both ends; the body starts kinematic or free as set. A line
// drawn along the rope's particles shows it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class Rigidbody;
class Rope;
}  // namespace engine

class HangingObject : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::Rope> m_Rope;
    bool m_StartKinematic = false;
    engine::Ref<engine::Rigidbody> m_Object;
    engine::Ref<engine::LineRenderer> m_RopeLine;  // draws the rope, may be empty
};
