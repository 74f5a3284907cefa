#pragma once
// Ball state: carried along the finish-line spline as a kinematic body toward the launch point.
#include "game/ball/BallState.h"

class BallMovingOnFinishLineSpline : public BallState {
public:
    void OnFixedUpdate() override;
    void OnStateExit() override;

    double m_CurrentPercent = 0.0;  // position on the finish-line spline, 0..1

protected:
    void Enter() override;
};
