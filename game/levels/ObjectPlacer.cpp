#include "game/levels/ObjectPlacer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(ObjectPlacer)

void ObjectPlacer::Fields(engine::FieldVisitor& f) {
    f("Curve", Curve);
    f("Template", Template);
    f("DistanceMultiplier", DistanceMultiplier);
    f("NumberOfObjects", NumberOfObjects);
}

void ObjectPlacer::PlaceObjects() {
    if (!Template) {
        engine::Log::Error("ObjectPlacer on '", gameObject()->name, "' has no Template; nothing placed");
        return;
    }
    // A count below 1 would step by infinity or walk backwards forever.
    if (NumberOfObjects < 1) {
        engine::Log::Error("ObjectPlacer on '", gameObject()->name, "': NumberOfObjects ", NumberOfObjects,
                           " is below 1; nothing placed");
        return;
    }
    const float step = 1.f / static_cast<float>(NumberOfObjects);
    // The sum is kept in float on purpose: content was laid out with this rounding.
    for (float t = 0.f; t <= 1.f; t += step) {
        engine::GameObject* placed = engine::Instantiate(*Template, transform());
        placed->transform()->SetLocalPosition(
            engine::Vec3(0.f, Curve.Evaluate(t) * DistanceMultiplier, t * DistanceMultiplier));
    }
}
