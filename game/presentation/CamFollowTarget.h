#pragma once
// A follow point for cameras: stands on its target, but never higher or lower than the range
// m_YPosMinMax (x lowest, y highest), so the view does not climb or sink with every bounce.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Vexlo::Tech {

class CamFollowTarget : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    // After every per-frame update, so it sees where the target ended up this frame.
    void LateUpdate() override;
    // Stands on the target now (the target was just put somewhere else).
    void Follow();

    engine::Ref<engine::Transform> m_Target;
    engine::Vec2 m_YPosMinMax{0.f, 0.f};
};

}  // namespace Vexlo::Tech
