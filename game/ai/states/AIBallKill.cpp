/*
 * Breaks the ball on entry; the base class has already checked that there is one.
 */
#include "game/ai/states/AIBallKill.h"

#include "game/ai/AIBall.h"

void AIBallKill::Enter() {
    m_Ball->BreakBall();
}
