/*
 * Makes the ball non-kinematic on entry, before LaunchStep runs each physics step.
 */
#include "game/ball/states/BallInLaunch.h"

#include "game/ball/Ball.h"

void BallInLaunch::Enter() {
    m_Ball->MakeNonKinematic();
}

void BallInLaunch::OnFixedUpdate() {
    if (m_Ball) m_Ball->LaunchStep();
}
