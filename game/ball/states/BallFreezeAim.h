#pragma once
// Ball state: held still for the bonus aim until the bonus tap.
#include "game/ball/BallState.h"

class BallFreezeAim : public BallState {};
