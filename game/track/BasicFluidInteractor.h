#pragma once
// Floats a body at one point, its own position: buoyancy by the depth under the water volume's
// top, damping of its velocity and, with turbulence, a drift and a little spin.
#include "game/track/BaseFluidInteractor.h"

class BasicFluidInteractor : public BaseFluidInteractor {
public:
    float turbulenceTorque = 0.5f;  // spin from the turbulence, per unit of its drift

    void Fields(engine::FieldVisitor& f) override;
    void FluidUpdate() override;
};
