/*
 * Holds the ball's progress along the slide between physics steps; the ball advances it by
 * reference, and leaving the state by any route stops the slide.
 */
#include "game/ai/states/AIMoveOnSlide.h"

#include "game/ai/AIBall.h"

void AIMoveOnSlide::Enter() {
    m_CurrentPercent = m_Ball->StartSlide();
}

void AIMoveOnSlide::OnFixedUpdate() {
    if (m_Ball) m_Ball->AdvanceOnSlide(m_CurrentPercent);
}

void AIMoveOnSlide::OnStateExit() {
    if (m_Ball) m_Ball->StopSlide();
}
