#pragma once
// Computer ball state: carried along a slide at its own fixed pace as a kinematic body.
#include "game/ai/states/AIBallState.h"

class AIMoveOnSlide : public AIBallState {
public:
    void OnFixedUpdate() override;
    void OnStateExit() override;

    double m_CurrentPercent = 0.0;

protected:
    void Enter() override;
};
