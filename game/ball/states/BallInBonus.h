#pragma once
// Ball state: in the bonus run (kept in the state map; nothing changes to it).
#include "game/ball/BallState.h"

class BallInBonus : public BallState {};
