#pragma once
// Computer ball state: swinging or falling between shots; the next blind shot fires once the
// pause drawn on entry has passed. Entering it also looks at the pending helper.
#include "game/ai/states/AIBallState.h"

class AIBallReadyToAim : public AIBallState {
public:
    void OnUpdate() override;

    float m_WaitTime = 0.f;
    float m_MaxTime = 0.f;

protected:
    void Enter() override;
};
