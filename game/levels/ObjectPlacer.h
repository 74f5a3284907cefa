#pragma once
// Places a run of copies of a template along a curve: one at every step of 1/NumberOfObjects
// from 0 while the single-precision sum stays at most 1, at local (0, Curve(t) x
// DistanceMultiplier, t x DistanceMultiplier). The float sum decides the last copy: 4 gives five
// copies (0.25 adds up exactly to 1), 10 gives ten (the eleventh sum is just above 1).
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/data/Assets.h"

class ObjectPlacer : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void PlaceObjects();

    engine::AnimationCurve Curve;
    engine::AssetRef<engine::Template> Template;
    float DistanceMultiplier = 1.f;
    int NumberOfObjects = 1;
};
