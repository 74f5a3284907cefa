#pragma once
// What runs the races of the game scene offers those who count race wins (the race-win mission):
// a notification raised when the player wins a race.
#include "game/framework/Delegate.h"

class IRaceWinSource {
public:
    virtual ~IRaceWinSource() = default;
    virtual Vexlo::Tech::Delegate<>& RaceLevelWonEvent() = 0;
};
