#pragma once
// Floats a body at several floater points, so a long body tilts and bobs: each floater under the
// water object's height gets its own buoyancy and a share of the damping.
#include <vector>

#include "engine/core/Object.h"
#include "game/track/BaseFluidInteractor.h"

namespace engine {
class Transform;
}

class ComplexFluidInteractor : public BaseFluidInteractor {
public:
    void Fields(engine::FieldVisitor& f) override;
    void FluidUpdate() override;

    std::vector<engine::Ref<engine::Transform>> floaters;
};
