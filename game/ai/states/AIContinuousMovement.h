#pragma once
// Computer ball state: keeps swinging on its hook and fires a blind shot every 2 to 3 s.
#include "game/ai/states/AIBallState.h"

class AIContinuousMovement : public AIBallState {
public:
    void OnUpdate() override;

    float m_Timer = 0.f;
    float m_MaxTimer = 0.f;

protected:
    void Enter() override;
};
