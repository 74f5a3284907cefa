#pragma once
// Ball state: held still at the launch point for the bonus aim until the bonus tap (the bonus
// launch fills it in).
#include "game/ball/BallState.h"

class BallFreezeAim : public BallState {};
