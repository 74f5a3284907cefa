#pragma once
// A self-contained marker row with a progress image: each time it is enabled it numbers its
// markers for the current band, fills the image up to the current level's place and then lights
// the current marker.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class UIImage;
}

namespace Vexlo::Tech {

class IZoningCustomHandler;
class IZoningElement;

class ZoningHandler : public engine::Component {
public:
    float m_FillPerLevel = 0.25f;  // share of the bar a won level fills
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void Update() override;

    bool FillDone() const { return m_FillDone; }
    float FillAmountTarget() const { return m_FillAmountTarget; }
    IZoningElement* NextZoningElement() const { return m_NextZoningElement.Get(); }

private:
    std::vector<engine::Ref<IZoningElement>> m_ZoningElements;
    int m_ZoningBand = 5;
    engine::Ref<engine::UIImage> m_ProgressionImage;
    engine::Ref<IZoningCustomHandler> m_ZoningCustomHandler;
    float m_ProgressBarSpeed = 0.3f;
    int m_CurrentLevelNumber = 0;
    float m_FillAmountTarget = 0.f;
    bool m_FillDone = false;
    engine::Ref<IZoningElement> m_NextZoningElement;
};

}  // namespace Vexlo::Tech
