/*
 * Shows progress through the fill amount of one image, which holds the bar's whole state: Progress
 * reads it back, so during a tween it reports the value on screen. Setting, reading and tweening
 * all accept a missing image.
 */
#include "game/presentation/VexloProgressBar.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(VexloProgressBar)

void VexloProgressBar::Fields(engine::FieldVisitor& f) {
    IUIObject::Fields(f);
    f("m_FillImage", m_FillImage);
    f("m_ProgressSeconds", m_ProgressSeconds, 0.f, 1e6f);
}

void VexloProgressBar::SetProgressTo(float percent) {
    if (engine::UIImage* fill = m_FillImage.Get()) fill->SetFillAmount(percent);
}

float VexloProgressBar::Progress() const {
    const engine::UIImage* fill = m_FillImage.Get();
    return fill ? fill->fillAmount() : 0.f;
}

void VexloProgressBar::ProgressTo(float percent, std::function<void()> callback) {
    engine::UIImage* fill = m_FillImage.Get();
    // With no image set, no tween starts and the callback is not called.
    if (!fill) return;
    // The tween may outlive the image, so its closures look it up through a Ref at each step.
    const engine::Ref<engine::UIImage> ref(fill);
    engine::Tweens::To([ref] { return ref.Get() ? ref->fillAmount() : 0.f; },
                       [ref](float v) {
                           if (engine::UIImage* image = ref.Get()) image->SetFillAmount(v);
                       },
                       percent, m_ProgressSeconds)
        .SetTarget(fill)
        .OnComplete([cb = std::move(callback)] {
            if (cb) cb();
        });
}

}  // namespace Vexlo::Tech
