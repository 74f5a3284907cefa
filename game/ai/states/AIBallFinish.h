#pragma once
// Computer ball state: past the finish line; only the kill layer still changes it.
#include "game/ai/states/AIBallState.h"

class AIBallFinish : public AIBallState {};
