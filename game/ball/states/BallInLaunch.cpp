#include "game/ball/states/BallInLaunch.h"

#include "game/ball/Ball.h"

void BallInLaunch::Enter() {
    m_Ball->MakeNonKinematic();
}
