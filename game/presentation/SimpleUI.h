#pragma once
// A UI object with no behaviour of its own: shown and hidden with its screens only.
#include "game/presentation/IUIObject.h"

namespace Vexlo::Tech {

class SimpleUI : public IUIObject {};

}  // namespace Vexlo::Tech
