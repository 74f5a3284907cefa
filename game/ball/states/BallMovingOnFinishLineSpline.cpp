#include "game/ball/states/BallMovingOnFinishLineSpline.h"

#include "game/ball/Ball.h"

void BallMovingOnFinishLineSpline::Enter() {
    m_Ball->MakeKinematic();
}

void BallMovingOnFinishLineSpline::OnStateExit() {
    if (m_Ball) m_Ball->MakeNonKinematic();
}
