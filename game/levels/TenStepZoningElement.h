#pragma once
// A plainer level marker: three looks, and a quick pulse (up to 1.1 times and back) that runs
// without end while it is the current one.
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/levels/IZoningElement.h"

namespace Vexlo::Tech {

class TenStepZoningElement : public IZoningElement {
public:
    float m_PulseScale = 1.1f;  // scale of the marker's pulse
    float m_PulseHalfSeconds = 0.3f;  // seconds of half a pulse
    void Fields(engine::FieldVisitor& f) override;
    void OnDestroy() override;

    void Init(int levelNumber) override;
    void Inactive() override;
    void Highlight() override;
    void Active() override;
    void SwitchIcon() override {}
    void ResetScale() override {}

    bool IsPulsing() const { return m_TweenSequence.IsPlaying(); }

private:
    static void SetShown(const engine::Ref<engine::GameObject>& go, bool shown);

    engine::Ref<engine::GameObject> m_Inactive;
    engine::Ref<engine::GameObject> m_Active;
    engine::Ref<engine::GameObject> m_Highlight;
    engine::Sequence m_TweenSequence;
};

}  // namespace Vexlo::Tech
