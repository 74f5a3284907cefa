/*
 * Gives the payout settings their names and bounds, computes the level multiple and supplies one
 * shared set of defaults.
 */
#include "game/economy/Earnings.h"

#include <algorithm>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(Earnings)

void Earnings::LevelMultiple::Fields(engine::FieldVisitor& f) {
    f("Step", Step, 0.f, 100.f);
    // The lower bound of 1 matters because At divides by Every.
    f("Every", Every, 1, 1000);
}

float Earnings::LevelMultiple::At(int levelNumber) const {
    // The division is between integers, so the multiple moves in steps: with Step 0.25 and Every
    // 5, level 4 gives 1, level 5 gives 1.25 and level 12 gives 1.5.
    return std::max(1.f, 1.f + Step * static_cast<float>(levelNumber / Every));
}

const Earnings& Earnings::Defaults() {
    // Built once on the first call and kept until the program ends, so Or can hand out the
    // reference.
    static const Earnings defaults;
    return defaults;
}

void Earnings::Fields(engine::FieldVisitor& f) {
    f("BillsPerCoins", BillsPerCoins, 0, 100000);
    f("BallLevelMultiplier", BallLevelMultiplier, 0.f, 100.f);
    f("BillsPerGoal", BillsPerGoal, 0, 100000);
    f("TreasureChestCoins", TreasureChestCoins, 0, 1000000);
    f("RaceFirstReward", RaceFirstReward, 0, 1000000);
    f("RaceSecondReward", RaceSecondReward, 0, 1000000);
    f("NormalLevels", NormalLevels);
    f("PracticeLevels", PracticeLevels);
    f("RaceLevels", RaceLevels);
}
