#pragma once
// One slot of the merge screen's progress bar: a background that lights up (with a small pop)
// when the slot is reached, and for the two end slots a foreground stage icon.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UIImage;
}

class MergeProgressVisual : public engine::Component {
public:
    float m_PunchFactor = 1.05f;    // the lit slot's punch, as a factor of its scale
    float m_PunchSeconds = 0.2f;    // seconds of that punch
    int m_PunchVibrato = 10;        // shakes in that punch
    float m_PunchElasticity = 1.f;  // how far the punch swings back (0..1)

    // Size of both images; the two background sprites; the icon (empty: no icon shown).
    void Init(float imageSize, const std::string& activeBackgroundImage,
              const std::string& inactiveBackgroundImage, const std::string& foregroundImage);
    void ShowActive();
    void ShowInactive();
    const std::string& GetForegroundImage() const { return m_ForegroundSprite; }
    void SetForegroundImage(const std::string& sprite);
    void SetMajorImageSize(float v);
    // Both images anchored at (v, 0) inside the slot.
    void SetXPos(float v);

    bool isActive() const { return m_IsActive; }
    engine::UIImage* backgroundImage() const;
    engine::UIImage* foregroundImage() const;

    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Ref<engine::UIImage> m_BackgroundImage;
    engine::Ref<engine::UIImage> m_ForegroundImage;
    std::string m_ActiveBackground;
    std::string m_InactiveBackground;
    std::string m_ForegroundSprite;
    bool m_IsActive = false;
};
