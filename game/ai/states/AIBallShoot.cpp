/*
 * Fires the hook on entry, then starts watching the rope's strain.
 */
#include "game/ai/states/AIBallShoot.h"

#include "game/ai/AIBall.h"

void AIBallShoot::Enter() {
    m_Ball->ShootRoutine();
    m_Ball->StartStrainCheck();
}
