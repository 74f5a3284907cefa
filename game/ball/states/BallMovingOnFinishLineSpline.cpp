/*
 * Takes the starting position from StartFinishLineRide, passes it to MoveOnSpline each physics
 * step, and makes the ball non-kinematic on exit.
 */
#include "game/ball/states/BallMovingOnFinishLineSpline.h"

#include "game/ball/Ball.h"

void BallMovingOnFinishLineSpline::Enter() {
    m_CurrentPercent = m_Ball->StartFinishLineRide();
}

void BallMovingOnFinishLineSpline::OnFixedUpdate() {
    if (m_Ball) m_Ball->MoveOnSpline(m_CurrentPercent);
}

void BallMovingOnFinishLineSpline::OnStateExit() {
    if (m_Ball) m_Ball->MakeNonKinematic();
}
