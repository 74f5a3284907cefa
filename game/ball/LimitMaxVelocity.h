#pragma once
// Caps the speed of the body on its object, each physics step, keeping its direction.
#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}

class LimitMaxVelocity : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;

    float m_MaxVelocity = 30.f;  // units per second

private:
    engine::Ref<engine::Rigidbody> m_RB;
    float m_MaxSqrVelocity = 900.f;
};
