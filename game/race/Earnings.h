#pragma once
// The reward constants live with the economy; race code may keep including them from here.
#include "game/economy/Earnings.h"
