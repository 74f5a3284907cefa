#pragma once
// Ball state: the level is over for the ball; there is no way out.
#include "game/ball/BallState.h"

class BallFinish : public BallState {};
