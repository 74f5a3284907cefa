/*
 * Registers the configuration asset type with the engine's type registry.
 */
#include "game/presentation/UIModuleConfig.h"

#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_ASSET(UIModuleConfig)

}  // namespace Vexlo::Tech
