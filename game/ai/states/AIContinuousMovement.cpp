/*
 * Fires blind shots at a steady interval, drawn once on entry and kept until the state is entered
 * again.
 */
#include "game/ai/states/AIContinuousMovement.h"

#include "engine/core/Runtime.h"
#include "game/ai/AIBall.h"

void AIContinuousMovement::Enter() {
    m_Timer = 0.f;
    m_MaxTimer = engine::Runtime::Get().random().Range(2.f, 3.f);
}

void AIContinuousMovement::OnUpdate() {
    if (!m_Ball) return;
    m_Timer += engine::GameTime().deltaTime;
    if (m_Timer < m_MaxTimer) return;
    // Restarts from zero, so the few milliseconds past the interval are not carried over.
    m_Timer = 0.f;
    m_Ball->MoveAheadAtDiagonal();
}
