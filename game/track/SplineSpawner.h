#pragma once
// Where a line of pickups goes along a spline: which currency, between which percents, how far
// apart and how far off the spline. Settings only, with no behaviour of their own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/Bindings.h"

namespace engine {
class SplineComputer;
}

class SplineSpawner : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    Vexlo::Tech::Bindings::Currency CurrencyToSpawn = Vexlo::Tech::Bindings::Currency::Coin;
    engine::Ref<engine::SplineComputer> Spline;
    engine::Vec3 Offset{0.f, 2.f, 0.f};
    double from = 0.0;
    double to = 1.0;
    double spacing = 0.1;
};
