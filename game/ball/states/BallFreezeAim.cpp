/*
 * Starts the bonus aim on entry and runs it from every update.
 */
#include "game/ball/states/BallFreezeAim.h"

#include "game/ball/Ball.h"

void BallFreezeAim::Enter() {
    m_Ball->StartBonusAim();
}

void BallFreezeAim::OnUpdate() {
    if (m_Ball) m_Ball->OnFreezeAim();
}
