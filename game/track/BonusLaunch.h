#pragma once
// The launch point of the bonus run on the finish-line spline: the player's ball entering it
// leaves the spline's surface and freezes for the bonus aim. It fires once.
#include "engine/core/Component.h"

class BonusLaunch : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void StartAiming();
    bool IsAiming() const { return m_IsAiming; }

    engine::Ref<engine::Collider> m_SplineCollider;

private:
    bool m_IsAiming = false;
};
