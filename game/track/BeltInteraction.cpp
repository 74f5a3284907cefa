/*
 * Registers the belt component and adds its hook point to the common obstacle fields.
 */
#include "game/track/BeltInteraction.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(BeltInteraction)

void BeltInteraction::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_HookPoint", m_HookPoint);
}
