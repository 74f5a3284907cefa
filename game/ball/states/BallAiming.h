#pragma once
// Ball state: a finger is down; time runs slowly while the aim follows the stick and the hook
// waits at the ball.
#include "game/ball/BallState.h"

class BallAiming : public BallState {
public:
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnStateExit() override;

protected:
    void Enter() override;
};
