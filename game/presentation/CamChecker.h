#pragma once
// Watches for a ceiling over the view's follow point: every m_CheckInterval seconds it looks
// straight up m_DistanceCheck units. Under a ceiling tagged "Top" it hands the view to the top
// camera; once nothing is overhead it hands it back to the default camera. Other surfaces
// overhead (a hook beam) change nothing either way.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace Vexlo::Tech {

class CameraSwitcher;

class CamChecker : public engine::Component {
public:
    float m_CheckInterval = 0.15f;  // seconds between two looks for a ceiling
    static constexpr const char* CEILING_TAG = "Top";

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    // After every per-frame update, so it looks from where the follow point ended up.
    void LateUpdate() override;

    bool IsCloseToBoundary() const { return m_IsCloseToBoundary; }

    float m_DistanceCheck = 12.f;
    engine::LayerMask m_LayerMask;

private:
    void Check();

    bool m_IsCloseToBoundary = false;
    float m_Timer = 0.f;
    engine::Ref<CameraSwitcher> m_CamSwitcher;
};

}  // namespace Vexlo::Tech
