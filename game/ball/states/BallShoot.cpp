/*
 * Shoots once on entry, then checks the rope's strain every physics step.
 */
#include "game/ball/states/BallShoot.h"

#include "game/ball/Ball.h"

void BallShoot::Enter() {
    m_Ball->Shoot();
}

void BallShoot::OnFixedUpdate() {
    if (m_Ball) m_Ball->CheckStrainAndBreakRope();
}
