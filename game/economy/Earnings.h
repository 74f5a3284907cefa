#pragma once
// The reward constants every payout formula uses, and the level multiple of race rewards
// (also what a treasure chest pays).
#include <algorithm>

struct Earnings {
    static constexpr int BILLS_PER_COINS = 5;             // coins paid per coin picked up in a level
    static constexpr float BALL_LEVEL_MULTIPLIER = 0.1f;  // bonus fraction per merge ball level
    static constexpr int BILLS_PER_GOAL = 50;             // coins paid per practice goal met
    static constexpr int EARNING_TREASURE_CHEST = 500;    // a treasure chest
    static constexpr int EARNING_RACE_FIRST = 500;        // base reward for first place
    static constexpr int EARNING_RACE_SECOND = 200;       // base reward for second place

    // 1 + 0.5 per ten levels: 1 for levels 1 to 9, 1.5 for 10 to 19 ...; never below 1.
    static float CurrencyMultipleForRaceLevels(int levelNumber) {
        return std::max(1.f, 1.f + 0.5f * static_cast<float>(levelNumber / 10));
    }
};
