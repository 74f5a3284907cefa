/*
 * Registers the empty placeholder component under its type name.
 */
#include "game/ai/TempAIBall.h"

#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(TempAIBall)
