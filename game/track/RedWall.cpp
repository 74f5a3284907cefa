/*
 * Visits IObstacle's fields, then the gap point returned as the AI's interaction point.
 */
#include "game/track/RedWall.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(RedWall)

void RedWall::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_GapPoint", m_GapPoint);
}
