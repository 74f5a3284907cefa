/*
 * Lists a control point's fields by name, so one visitor routine handles all five.
 */
#include "engine/spline/SplinePoint.h"

#include "engine/data/FieldVisitor.h"

namespace engine {

void SplinePoint::Fields(FieldVisitor& f) {
    f("position", position);
    f("normal", normal);
    f("size", size);
    f("inTangent", inTangent);
    f("outTangent", outTangent);
}

}  // namespace engine
