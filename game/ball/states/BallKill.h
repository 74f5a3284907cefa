#pragma once
// Ball state: broken by a deadly contact until the respawn puts it back.
#include "game/ball/BallState.h"

class BallKill : public BallState {
protected:
    void Enter() override;
};
