#pragma once
// What the game pays: coins per pickup and goal, race places, the treasure chest, the merged ball's
// bonus, and how payouts grow with the level number. A configuration asset
// (content/config/tuning/Economy.json) the paying components name; every value has its default
// here and a line saying what it does.
#include "engine/data/Asset.h"
#include "engine/data/Assets.h"

class Earnings : public engine::Asset {
public:
    // A payout multiple that grows by `Step` every `Every` levels: 1 + Step x (level / Every),
    // never below 1.
    struct LevelMultiple {
        float Step = 0.f;  // added to the multiple every `Every` levels
        int Every = 1;     // levels per step
        void Fields(engine::FieldVisitor& f);
        float At(int levelNumber) const;
    };

    void Fields(engine::FieldVisitor& f) override;
    // The values that hold without an asset.
    static const Earnings& Defaults();
    // The asset `ref` names, or the defaults when it names none.
    static const Earnings& Or(const engine::AssetRef<Earnings>& ref) { return ref ? *ref : Defaults(); }

    int BillsPerCoins = 5;              // coins paid per coin picked up in a level
    float BallLevelMultiplier = 0.1f;   // bonus share of a level's pay per merged ball level
    int BillsPerGoal = 50;              // coins paid per practice goal met
    int TreasureChestCoins = 500;       // a treasure chest's pay, times the race-level multiple
    int RaceFirstReward = 500;          // first place in a race, times the race-level multiple
    int RaceSecondReward = 200;         // second place in a race, times the race-level multiple
    LevelMultiple NormalLevels{0.25f, 5};     // multiple of coins picked up in any level
    LevelMultiple RaceLevels{0.5f, 10};       // multiple of race places and treasure chests
    LevelMultiple PracticeLevels{0.66f, 10};  // multiple of practice goals (the step first counts past level `Every`)
};
