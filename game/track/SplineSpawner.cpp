/*
 * Exposes the placement settings of a pickup line to the field visitor; from and to default to the
 * range 0 to 1.
 */
#include "game/track/SplineSpawner.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineComputer.h"

ENGINE_COMPONENT(SplineSpawner)

void SplineSpawner::Fields(engine::FieldVisitor& f) {
    f("CurrencyToSpawn", CurrencyToSpawn);
    f("Spline", Spline);
    f("Offset", Offset);
    f("from", from);
    f("to", to);
    f("spacing", spacing);
}
