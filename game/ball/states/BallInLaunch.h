#pragma once
// Ball state: the run-up to the bonus launch: a free body pushed down and forward each physics
// step and spun fast, until it touches the finish-line spline.
#include "game/ball/BallState.h"

class BallInLaunch : public BallState {
public:
    void OnFixedUpdate() override;

protected:
    void Enter() override;
};
