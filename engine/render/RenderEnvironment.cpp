/*
 * Registers RenderEnvironment as a component type through the registry's macro.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(RenderEnvironment)

}  // namespace engine
