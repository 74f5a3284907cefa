/*
 * Draws a random pause on entry, counts frame time against it and then fires a blind shot.
 */
#include "game/ai/states/AIBallReadyToAim.h"

#include "engine/core/Runtime.h"
#include "game/ai/AIBall.h"

void AIBallReadyToAim::Enter() {
    m_WaitTime = 0.f;
    const engine::Vec2 range = m_Ball->WaitAfterShootMinMax();
    m_MaxTime = engine::Runtime::Get().random().Range(range.x, range.y);
    // Comes last, so the pause is already set up when the ball acts on a helper.
    m_Ball->CheckForObstacleAvailabiolity();
}

void AIBallReadyToAim::OnUpdate() {
    if (!m_Ball) return;
    m_WaitTime += engine::GameTime().deltaTime;
    if (m_MaxTime <= m_WaitTime) m_Ball->MoveAheadAtDiagonal();
}
