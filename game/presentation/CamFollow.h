#pragma once
// Keeps its object at the distance it started from its target, catching up with a lag
// (a fraction 8 x frame time of the gap each frame).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Vexlo::Tech {

class CamFollow : public engine::Component {
public:
    float m_CatchUpRate = 8.f;  // share of the gap the camera closes per second
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> target;
    engine::Vec3 offset{0.f};
};

}  // namespace Vexlo::Tech
