#pragma once
// A progress bar: an image whose fill amount (0 to 1) is set at once or tweened over 1 second.
#include <functional>

#include "engine/core/Object.h"
#include "game/presentation/IUIObject.h"

namespace engine {
class UIImage;
}

namespace Vexlo::Tech {

class VexloProgressBar : public IUIObject {
public:
    float m_ProgressSeconds = 1.f;  // seconds the bar takes to fill
    void Fields(engine::FieldVisitor& f) override;

    void SetProgressTo(float percent);
    // Tweens from the current fill to `percent`, then calls `callback` when given.
    void ProgressTo(float percent, std::function<void()> callback = {});
    float Progress() const;

private:
    engine::Ref<engine::UIImage> m_FillImage;
};

}  // namespace Vexlo::Tech
