#pragma once
// Computer ball state: kept for the machine's order; the computer never aims by hand.
#include "game/ai/states/AIBallState.h"

class AIBallAiming : public AIBallState {};
