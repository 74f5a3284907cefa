#pragma once
// Ball state: free (falling or swinging on its rope) and waiting for a finger to start an aim.
#include "game/ball/BallState.h"

class BallReadyToAim : public BallState {};
