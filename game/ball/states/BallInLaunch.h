#pragma once
// Ball state: the run-up to the bonus launch; the ball is a free body again (the bonus launch
// adds its push down the run-up).
#include "game/ball/BallState.h"

class BallInLaunch : public BallState {
protected:
    void Enter() override;
};
