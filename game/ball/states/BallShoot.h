#pragma once
// Ball state: the hook is in flight on its rope; the rope tears if the hook gets too far.
#include "game/ball/BallState.h"

class BallShoot : public BallState {
public:
    void OnFixedUpdate() override;

protected:
    void Enter() override;
};
