#pragma once
// The screens module's configuration asset: an editor aid that names no bindings and offers no
// templates while the game runs.
#include "game/framework/IModuleConfig.h"

namespace Vexlo::Tech {

class UIModuleConfig : public IModuleConfig {};

}  // namespace Vexlo::Tech
