/*
 * Covers and uncovers by animating the fill amount of a UIImage. Wipe sets the fill direction and
 * m_covered before Begin, because Begin calls Apply at once and Apply reads m_covered to choose
 * between filling and emptying. The image is a raycast target for the whole wipe, and Finished
 * keeps it one only when covered.
 */
#include "engine/ui/transitions/ScreenWipe.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UIImage.h"

namespace engine {

ENGINE_COMPONENT(ScreenWipe)

ScreenWipe::ScreenWipe() {
    m_Ease = TransitionEase::InOutQuad;
    m_Duration = 0.4f;
}

void ScreenWipe::Fields(FieldVisitor& f) {
    UITransition::Fields(f);
    f("m_StartCovered", m_StartCovered);
}

UIImage* ScreenWipe::Image() {
    UIImage* image = GetComponent<UIImage>();
    return image ? image : gameObject()->AddComponent<UIImage>();
}

void ScreenWipe::Awake() {
    UIImage* image = Image();
    image->SetType(ImageType::Filled);
    m_covered = m_StartCovered;
    image->SetFillAmount(m_covered ? 1.f : 0.f);
    image->SetRaycastTarget(m_covered);
}

void ScreenWipe::Wipe(bool cover) {
    UIImage* image = Image();
    // Uncovering continues the same way the cover came in: it leaves from the far side.
    if (image->fillMethod() == FillMethod::Radial360) {
        image->SetFillClockwise(!cover);
    } else {
        image->SetFillOrigin(cover ? 0 : 1);
    }
    image->SetRaycastTarget(true);
    m_covered = cover;
    Begin();
}

void ScreenWipe::Cover() {
    Wipe(true);
}
void ScreenWipe::Uncover() {
    Wipe(false);
}

void ScreenWipe::Apply(float eased) {
    // At eased 0.25 a cover shows a quarter of the image, an uncover three quarters.
    Image()->SetFillAmount(m_covered ? eased : 1.f - eased);
}

void ScreenWipe::Finished() {
    Image()->SetRaycastTarget(m_covered);
}

}  // namespace engine
