/*
 * Hands the work of aiming to m_Ball; leaving ends the aim and then resets the time that Enter
 * slowed.
 */
#include "game/ball/states/BallAiming.h"

#include "game/ball/Ball.h"

void BallAiming::Enter() {
    m_Ball->SlowTime();
    m_Ball->OnAim();
    m_Ball->RemoveOldRope();
}

void BallAiming::OnUpdate() {
    if (m_Ball) m_Ball->PlaceHookAtTracker();
}

void BallAiming::OnFixedUpdate() {
    if (m_Ball) m_Ball->AimUpdate();
}

void BallAiming::OnStateExit() {
    if (!m_Ball) return;
    m_Ball->EndAim();
    m_Ball->ResetTime();
}
