/*
 * Registers the marker component so that content can name it.
 */
#include "game/track/IInteractable.h"

#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(IInteractable)
