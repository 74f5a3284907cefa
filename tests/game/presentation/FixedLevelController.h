#pragma once
// A level owner for screen tests: it reports whatever level number the test sets.
#include "engine/core/Component.h"
#include "game/framework/IGameController.h"

struct FixedLevelController : engine::Component, Vexlo::Tech::IGameController {
    int CurrentLevelNumber() const override { return level; }
    void SetCurrentLevelNumber(int value) override { level = value; }
    int CurrencyCollectedInLevel() const override { return 0; }
    void SetCurrencyCollectedInLevel(int) override {}
    void CompleteLevel(bool, int) override {}
    ::GameConfig* GameConfig() override { return nullptr; }
    int level = 1;
};
