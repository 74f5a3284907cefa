#pragma once
// Computer ball state: broken on a deadly surface; it never comes back.
#include "game/ai/states/AIBallState.h"

class AIBallKill : public AIBallState {
protected:
    void Enter() override;
};
