#pragma once
// Nine-way alignment of UI text in its rect and of children in a layout group.
#include "engine/core/Math.h"
#include "engine/data/EnumTraits.h"

namespace engine {

enum class UIAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// (0, 0) for lower left, (1, 1) for upper right, 0.5 for the middles.
inline Vec2 AnchorFraction(UIAnchor a) {
    const int i = static_cast<int>(a);
    return Vec2(static_cast<float>(i % 3) * 0.5f, 1.f - static_cast<float>(i / 3) * 0.5f);
}

}  // namespace engine

ENGINE_ENUM(engine::UIAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
            LowerLeft, LowerCenter, LowerRight)
