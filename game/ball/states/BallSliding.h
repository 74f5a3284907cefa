#pragma once
// Ball state: riding a slide along its spline; a finger down starts an aim and ends the ride.
#include "game/ball/BallState.h"

class BallSliding : public BallState {
public:
    void OnFixedUpdate() override;
    void OnStateExit() override;

    double m_CurrentPercent = 0.0;  // position on the slide's spline, 0..1
    float m_MoveSpeed = 0.25f;      // fraction of the spline per second; the slide's own on enter

protected:
    void Enter() override;
};
