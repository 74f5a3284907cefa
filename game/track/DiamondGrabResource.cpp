/*
 * Registers the diamond marker component, which has no behaviour of its own.
 */
#include "game/track/DiamondGrabResource.h"

#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(DiamondGrabResource)
