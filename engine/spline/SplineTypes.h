#pragma once
// The small enumerations shared by the spline module: how control points are joined, and which
// way along the curve a traveller goes.
#include "engine/data/EnumTraits.h"

namespace engine {

enum class SplineType {
    CatmullRom,  // passes through every point, smooth, tangents from the neighbours
    Bezier,      // cubic; each point carries its in/out handles (automatic when both are zero)
    Linear,      // straight segments between the points
    BSpline,     // uniform cubic B-spline: smoothest, touches only the end points of an open curve
};

enum class SplineDirection { Forward, Backward };

}  // namespace engine

ENGINE_ENUM(engine::SplineType, CatmullRom, Bezier, Linear, BSpline)
ENGINE_ENUM(engine::SplineDirection, Forward, Backward)
