#pragma once
// Base of the level map bar's markers: numbered, then shown as waiting (inactive), current
// (highlight) or done (active).
#include "engine/core/Component.h"

namespace Vexlo::Tech {

class IZoningElement : public engine::Component {
public:
    virtual void Init(int levelNumber) = 0;
    virtual void Inactive() = 0;
    virtual void Highlight() = 0;
    virtual void Active() = 0;
    virtual void SwitchIcon() = 0;
    virtual void ResetScale() = 0;
};

}  // namespace Vexlo::Tech
