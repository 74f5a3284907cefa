#pragma once
// Coins the player carried out of the rocket level, handed to the next load of the game scene.
#include "game/framework/ISessionData.h"

struct RocketLevelSessionData : Vexlo::Tech::ISessionData {
    int Coins = 0;
};
