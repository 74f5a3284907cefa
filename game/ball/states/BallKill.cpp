/*
 * Breaks the ball once, on entry, and does nothing per step.
 */
#include "game/ball/states/BallKill.h"

#include "game/ball/Ball.h"

void BallKill::Enter() {
    m_Ball->BreakBall();
}
