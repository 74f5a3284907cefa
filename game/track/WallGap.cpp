/*
 * Registers the component and adds its aim point to the base obstacle's fields.
 */
#include "game/track/WallGap.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(WallGap)

void WallGap::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_CenterGapPoint", m_CenterGapPoint);
}
