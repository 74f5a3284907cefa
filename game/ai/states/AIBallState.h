#pragma once
// Base of a computer ball's states: each keeps the ball it belongs to from the moment it is entered.
#include "game/framework/IState.h"

class AIBall;

class AIBallState : public Vexlo::Tech::IState {
public:
    void OnStateEnter() override {
        m_Ball = SO<AIBall>();
        if (m_Ball) Enter();
    }

protected:
    virtual void Enter() {}
    AIBall* m_Ball = nullptr;
};
