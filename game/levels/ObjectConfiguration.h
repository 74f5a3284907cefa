#pragma once
// One object a track piece places without a spline: by object key at a local offset.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class FieldVisitor;
}

struct ObjectConfiguration {
    std::string ObjectKey;
    engine::Vec3 PositionOffset{0.f};
    engine::Quat RotationOffset = engine::QuatIdentity();

    void Fields(engine::FieldVisitor& f);
};
