#pragma once
// Turns its object all the time: by m_Direction x m_Speed degrees in its own axes at every call of
// the chosen cycle. The step is per call, not per second: the turn rate follows the cycle's rate.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/track/UpdateCycle.h"

class RotateObject : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    UpdateCycle m_UpdateCycle = UpdateCycle::PerPhysicsStep;
    engine::Vec3 m_Direction{1.f, 0.f, 0.f};
    float m_Speed = 10.f;  // degrees per call

private:
    void Turn(UpdateCycle cycle);
};
