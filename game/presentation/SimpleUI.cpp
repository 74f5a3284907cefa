/*
 * Registers SimpleUI with the type registry, which creates components by name.
 */
#include "game/presentation/SimpleUI.h"

#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(SimpleUI)

}  // namespace Vexlo::Tech
