/*
 * Holds the fields derived obstacles visit first, and the default helper shutdown, which accepts
 * an unset helper.
 */
#include "game/track/IObstacle.h"

#include "engine/data/FieldVisitor.h"

void IObstacle::Fields(engine::FieldVisitor& f) {
    f("m_OneTimeUse", m_OneTimeUse);
    f("AIHelper", AIHelper);
}

void IObstacle::CloseAIHelper() {
    if (AIHelper) AIHelper->SetActive(false);
}
