/*
 * Registers the component and exposes its wheel reference in addition to the base obstacle's
 * fields.
 */
#include "game/track/HingeWheel.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(HingeWheel)

void HingeWheel::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_Wheel", m_Wheel);
}
