#pragma once
// A surface that carries a ball along a path: water slides and plain slides.
#include <cstdint>

#include "engine/data/EnumTraits.h"

namespace engine {
class SplineComputer;
}

enum class SlideType : int32_t { Water = 0, Default = 1 };
ENGINE_ENUM(SlideType, Water, Default)

class ISlide {
public:
    virtual ~ISlide() = default;
    virtual engine::SplineComputer* GetSlideSpline() = 0;
    // Fraction of the spline per second.
    virtual float GetSlideSpeed() const = 0;
    virtual float GetBallExitForce() const = 0;
    virtual SlideType GetSlideType() const = 0;
    virtual void StartedSliding() = 0;
    virtual void StoppedSliding() = 0;
    virtual bool IsOneTimeSlide() const = 0;
};
