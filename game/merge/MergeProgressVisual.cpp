/*
 * Keeps one progress-bar slot's look in step with its state. Init sets the sizes and icon and
 * stores the two background sprites, but neither goes on the image until ShowActive or
 * ShowInactive is called. The active flag makes the pop play once per change from inactive to
 * active, and a missing image is skipped throughout.
 */
#include "game/merge/MergeProgressVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

ENGINE_COMPONENT(MergeProgressVisual)

namespace {
void SetSlotImageSize(engine::UIImage* image, float size) {
    if (!image) return;
    if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(engine::Vec2(size));
}
void SetSlotSprite(engine::UIImage* image, const std::string& sprite) {
    if (!image) return;
    // An empty path clears the sprite, so the image does not keep the one it had.
    if (sprite.empty()) {
        image->SetSprite(nullptr);
    } else {
        image->SetSpritePath(sprite);
    }
}
}  // namespace

void MergeProgressVisual::Fields(engine::FieldVisitor& f) {
    f("m_BackgroundImage", m_BackgroundImage);
    f("m_ForegroundImage", m_ForegroundImage);
    f("m_ActiveBackground", m_ActiveBackground);
    f("m_InactiveBackground", m_InactiveBackground);
    f("m_PunchFactor", m_PunchFactor, 0.f, 1e6f);
    f("m_PunchSeconds", m_PunchSeconds, 0.f, 1e6f);
    f("m_PunchVibrato", m_PunchVibrato, 0, 1000000);
    f("m_PunchElasticity", m_PunchElasticity, 0.f, 1e6f);
}

engine::UIImage* MergeProgressVisual::backgroundImage() const {
    return m_BackgroundImage.Get();
}
engine::UIImage* MergeProgressVisual::foregroundImage() const {
    return m_ForegroundImage.Get();
}

void MergeProgressVisual::Init(float imageSize, const std::string& activeBackgroundImage,
                               const std::string& inactiveBackgroundImage,
                               const std::string& foregroundImage) {
    SetForegroundImage(foregroundImage);
    SetSlotImageSize(m_BackgroundImage.Get(), imageSize);
    SetSlotImageSize(m_ForegroundImage.Get(), imageSize);
    // The slot itself takes the size too, so the bar's layout spaces the slots by it.
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetSizeDelta(engine::Vec2(imageSize));
    m_ActiveBackground = activeBackgroundImage;
    m_InactiveBackground = inactiveBackgroundImage;
}

// The path is kept before the image is looked up, so GetForegroundImage returns it even when the
// slot has no foreground image.
void MergeProgressVisual::SetForegroundImage(const std::string& sprite) {
    m_ForegroundSprite = sprite;
    engine::UIImage* fg = m_ForegroundImage.Get();
    if (!fg) return;
    fg->gameObject()->SetActive(!sprite.empty());
    SetSlotSprite(fg, sprite);
}

void MergeProgressVisual::ShowActive() {
    engine::UIImage* bg = m_BackgroundImage.Get();
    SetSlotSprite(bg, m_ActiveBackground);
    // The sprite above is set on each call, but the pop stops here when the slot is already lit,
    // so refilling the bar does not shake it again.
    if (m_IsActive) return;
    m_IsActive = true;
    if (!bg) return;
    engine::Transform* t = bg->transform();
    // The earlier pop has to end before localScale is read below, or the new punch would be worked
    // out from a scale caught mid-shake.
    engine::Tweens::KillTarget(t, true);
    engine::Tweens::PunchScale(t, t->localScale() * m_PunchFactor, m_PunchSeconds, m_PunchVibrato,
                               m_PunchElasticity);
}

void MergeProgressVisual::ShowInactive() {
    SetSlotSprite(m_BackgroundImage.Get(), m_InactiveBackground);
    m_IsActive = false;
}

// Resizes the icon alone. Call it after Init, which gives both images the same size and would
// overwrite this one.
void MergeProgressVisual::SetMajorImageSize(float v) {
    SetSlotImageSize(m_ForegroundImage.Get(), v);
}

void MergeProgressVisual::SetXPos(float v) {
    for (engine::UIImage* image : {m_BackgroundImage.Get(), m_ForegroundImage.Get()})
        if (image)
            if (auto* rect = image->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition(engine::Vec2(v, 0.f));
}

// The pop tween targets the background's transform, so it is stopped along with the slot.
void MergeProgressVisual::OnDestroy() {
    if (engine::UIImage* bg = m_BackgroundImage.Get()) engine::Tweens::KillTarget(bg->transform());
}
