#pragma once
// Base of the ball's states: each keeps the ball it belongs to from the moment it is entered.
#include "game/framework/IState.h"

class Ball;

class BallState : public Vexlo::Tech::IState {
public:
    void OnStateEnter() override {
        m_Ball = SO<Ball>();
        if (m_Ball) Enter();
    }

protected:
    virtual void Enter() {}
    Ball* m_Ball = nullptr;
};
