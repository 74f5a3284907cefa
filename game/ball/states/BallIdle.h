#pragma once
// Ball state: at rest before the level starts and after a forced stop; touches start nothing.
#include "game/ball/BallState.h"

class BallIdle : public BallState {};
