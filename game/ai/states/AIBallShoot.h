#pragma once
// Computer ball state: a shot is under way (the hook flies, holds or broke) until the return to
// aiming; entering it fires the hook along the aim and starts the strain check.
#include "game/ai/states/AIBallState.h"

class AIBallShoot : public AIBallState {
protected:
    void Enter() override;
};
