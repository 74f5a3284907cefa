#pragma once
// Ball state: held still at the launch point while the bonus aim swings; the first tap fires the
// one bonus shot along it.
#include "game/ball/BallState.h"

class BallFreezeAim : public BallState {
public:
    void OnUpdate() override;

protected:
    void Enter() override;
};
