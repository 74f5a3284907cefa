#pragma once
// The screens of the framework's simpler screen switcher (CanvasManager).
#include "engine/data/EnumTraits.h"

namespace Vexlo::Tech {

enum class CanvasType { StartScreen = 0, GameScene = 1, GameOverSuccessScreen = 2, GameOverFailScreen = 3 };

}  // namespace Vexlo::Tech

ENGINE_ENUM(Vexlo::Tech::CanvasType, StartScreen, GameScene, GameOverSuccessScreen, GameOverFailScreen)
