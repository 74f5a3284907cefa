/*
 * Takes the starting position from StartSliding, hands it with the speed to AdvanceOnSlide, and
 * stops sliding on exit.
 */
#include "game/ball/states/BallSliding.h"

#include "game/ball/Ball.h"

void BallSliding::Enter() {
    m_CurrentPercent = m_Ball->StartSliding(m_MoveSpeed);
}

void BallSliding::OnFixedUpdate() {
    if (m_Ball) m_Ball->AdvanceOnSlide(m_CurrentPercent, m_MoveSpeed);
}

void BallSliding::OnStateExit() {
    if (m_Ball) m_Ball->StopSliding();
}
