#pragma once
// Computer ball state: waiting for the race to start.
#include "game/ai/states/AIBallState.h"

class AIBallIdle : public AIBallState {};
