/*
 * Registers the empty marker component under its type name.
 */
#include "game/ai/AIObstacle.h"

#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(AIObstacle)
