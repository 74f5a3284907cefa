/*
 * Adds the AI's aiming point to the base obstacle fields and registers the component.
 */
#include "game/track/RBObstacle.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(RBObstacle)

void RBObstacle::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_AIInteractionPoint", m_AIInteractionPoint);
}
