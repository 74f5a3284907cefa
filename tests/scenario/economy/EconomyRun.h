#pragma once
// The shipped game in one process (FlowRun) with the economy's screens: the coins, the buttons
// between levels, finishing a level as a player does, and the coins of the level laid out.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/economy/CurrencyManager.h"
#include "game/track/CoinGrabResource.h"
#include "tests/scenario/flow/FlowRun.h"

struct EconomyRun : FlowRun {
    using FlowRun::FlowRun;

    static constexpr const char* NEXT_BUTTON = "VexloSDK/UIManager/GameCanvas/SuccessPanel/NextButton";

    CurrencyManager& currency() const {
        return *Vexlo::Tech::VexloSDK::Existing()->GetManager<CurrencyManager>();
    }
    int Coins() const { return currency().GetCurrencyCount(Vexlo::Tech::Bindings::Currency::Coin); }
    // Coins as if earned on earlier levels.
    void GiveCoins(int coins) { currency().SetCurrencyCount(Vexlo::Tech::Bindings::Currency::Coin, coins); }

    // Play, the first drag, the finish line, the success screen (and the multiplier meter's
    // NO THANKS when it opens), then Next to the following level.
    void WinLevel() {
        PressPlay();
        FirstTouch();
        PlaceBall(FinishPoint());
        RunFor(3.f);
        if (Active("MeterCanvas/Panel")) TapUI("MeterCanvas/Panel/NoThanks", 1.f);
        TapUI(NEXT_BUTTON, 1.5f);
    }

    // The position in the main level list of the shipped level with a magnet pickup.
    static int MagnetLevelNumber() {
        const nlohmann::json list = nlohmann::json::parse(
            std::ifstream(std::string(TETHERDASH_CONTENT_DIR) + "/config/levels/Default.json"));
        for (size_t i = 0; i < list["LevelDatas"].size(); ++i)
            if (list["LevelDatas"][i]["Level"] == "levels/Level2") return static_cast<int>(i) + 1;
        return -1;
    }
    // That level, ready for the first touch.
    void PlayMagnetLevel() {
        const int level = MagnetLevelNumber();
        ASSERT_GT(level, 0);
        levels().PostCurrentLevel(level);
        rt->scenes().LoadScene(1);
        RunFor(0.5f);
        PressPlay();
        FirstTouch();
    }

    // The level's coins not taken yet.
    std::vector<CoinGrabResource*> FreeCoins() const {
        std::vector<CoinGrabResource*> out;
        for (CoinGrabResource* c : rt->FindObjectsOfType<CoinGrabResource>())
            if (!c->StartedCollection()) out.push_back(c);
        return out;
    }
    // Drops the ball `height` above `coin` (beyond the neighbours of its line) for a few frames:
    // whether the ball took it from there.
    bool ReachesFrom(CoinGrabResource& coin, float height) {
        PlaceBall(coin.transform()->position() + engine::Vec3(0.f, height, 0.f));
        RunFor(0.1f);
        return coin.StartedCollection();
    }
};

// A fresh data folder per test, removed afterwards (the flow tests' fixture).
using EconomyDataDirTest = FlowDataDirTest;
