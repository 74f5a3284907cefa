#pragma once
// Computer ball state: holding on to its hook until the next helper (or a timed or belt release).
#include "game/ai/states/AIBallState.h"

class AIInteractionWait : public AIBallState {};
