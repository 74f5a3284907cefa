#pragma once
// The prize wheel's pointer: which cone lies under its tip.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

class SpinWheelCone;

class SpinWheelMarker : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    // The cone of the first collider within m_Radius of the tip on m_LayerMask; null when that
    // collider is no cone or there is none.
    SpinWheelCone* CheckForCone() const;

    engine::Ref<engine::Transform> m_CheckPosition;
    engine::LayerMask m_LayerMask;
    float m_Radius = 0.5f;
};
