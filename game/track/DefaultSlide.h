#pragma once
// A plain slide: carries the ball along its spline once per level.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/spline/SplineComputer.h"
#include "game/track/ISlide.h"

class DefaultSlide : public engine::Component, public ISlide {
public:
    void Fields(engine::FieldVisitor& f) override;

    engine::SplineComputer* GetSlideSpline() override { return m_SlideSpline.Get(); }
    float GetSlideSpeed() const override { return m_BallSlideSpeed; }
    float GetBallExitForce() const override { return m_BallExitForce; }
    SlideType GetSlideType() const override { return SlideType::Default; }
    void StartedSliding() override {}
    void StoppedSliding() override {}
    bool IsOneTimeSlide() const override { return true; }
    float BallExitForce() const { return GetBallExitForce(); }

    engine::Ref<engine::SplineComputer> m_SlideSpline;
    // Scale of the push along the spline at its end (the ball multiplies it by 200).
    float m_BallExitForce = 10.f;
    // Fraction of the spline per second.
    float m_BallSlideSpeed = 1.f;
};
