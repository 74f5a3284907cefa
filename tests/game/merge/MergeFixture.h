#pragma once
// Shared pieces of the merge tests: one run of the game (runtime, stores, physics, input) on the
// test content with a board of 6 cells (3 x 2) in front of the camera, a trash below it, the
// framework's save and coins, and a screen that records what it was asked to show. Two
// runs over one data folder stand for closing and reopening the game.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/merge/IMergeCanvas.h"

namespace engine {
class Camera;
class GameObject;
class InputSystem;
}  // namespace engine
namespace Vexlo::Tech {
class DBManager;
}
class MergeArea;
class MergeManager;
class MergeObjectPosition;

// A merge screen that writes down each call as text (tests only).
class RecordingCanvas : public engine::Component, public IMergeCanvas {
public:
    void InitProgressBar(const MergeVisualPOJO& v) override;
    void InitStatsScreen(const std::vector<MergeStatEnum>&) override { calls.push_back("InitStats"); }
    void SetUpStats(const MergeStats& stats, int level, bool onMerge) override;
    void SetProgressAmt(int amt) override { calls.push_back("Progress " + std::to_string(amt)); }
    void SetMaxProgress() override { calls.push_back("MaxProgress"); }
    void SetUpNextProgress(const std::string& s) override { calls.push_back("NextStage " + s); }
    void ResetProgress() override { calls.push_back("ResetProgress"); }
    void SetBuyButtonCost(int amt) override { cost = amt; }
    void EnableBuyButton() override { buyEnabled = true; }
    void DisableBuyButton() override { buyEnabled = false; }
    void SetChestCount(int amt) override { chestCount = amt; }
    engine::Vec3 GetChestSpawnPosition(float) override { return engine::Vec3(0.f, 5.f, 0.f); }
    MergeTimerUI* SetupNewMergeTimer() override { return nullptr; }
    void ShowReward(int coinAmt, int) override { calls.push_back("Reward " + std::to_string(coinAmt)); }
    void TweenMergeObjects(const MergeArea::HelperObjectData&) override { calls.push_back("HandDrag"); }
    void TweenClickOnBuyButton() override { calls.push_back("HandBuy"); }
    void TweenClickOnPlayButton() override { calls.push_back("HandPlay"); }
    void DisableMergeHelper() override { calls.push_back("HandStop"); }
    void HighlightSellArea() override { trashOpen = true; }
    void UnHighlightSellArea() override { trashOpen = false; }
    void Enable() override { shown = true; }
    void Disable() override { shown = false; }
    void ShowPurchaseMessage(const std::string& m) override { calls.push_back("Message " + m); }
    bool Saw(const std::string& call) const;

    std::vector<std::string> calls;
    int cost = -1;
    bool buyEnabled = false;
    int chestCount = -1;
    bool trashOpen = false;
    bool shown = false;
};

class MergeRun {
public:
    // dataDir empty: the stores stay in memory. Nothing starts until Start().
    explicit MergeRun(const std::string& dataDir = {});
    ~MergeRun();
    // Builds the board and runs the manager's start-up, as a load of the game scene does.
    void Start(int coins = 100000);
    // The stored level number the level flow reports (before Start()).
    void SetLevelNumber(int level);
    void CommitSave();

    MergeManager& manager() const { return *m_Manager; }
    MergeArea& area() const;
    MergeObjectPosition& cell(int index) const;
    RecordingCanvas& canvas() const { return *m_Canvas; }
    // The coin balance of the framework's currency manager.
    int Coins() const;
    void SetCoins(int coins);
    // The reference-pixel point of a cell's placement point, or of the trash.
    engine::Vec2 ScreenOf(int cellIndex) const;
    engine::Vec2 TrashPoint() const;
    // Feeds touches (the input script's text) and runs frames for `seconds`.
    void Touch(const std::string& script, float seconds);
    void RunFor(float seconds, float dt = 1.f / 60);
    std::vector<std::string> Lines(const std::string& kind, const std::string& contains = {}) const;
    // "level@cell" for each occupied cell, "-" for empty ones, in cell order.
    std::string Board() const;

    std::unique_ptr<engine::Runtime> rt;
    engine::InputSystem* input = nullptr;

private:
    MergeManager* m_Manager = nullptr;
    RecordingCanvas* m_Canvas = nullptr;
    engine::GameObject* m_Root = nullptr;
    engine::Camera* m_Camera = nullptr;
    double m_ScriptBase = 0.0;
};

// A fresh, empty data folder named after the running test.
std::string MergeTestDataDir();

// Input script text, times from now: a drag that lifts after 0.45 s, and a quick tap.
std::string DragScript(const engine::Vec2& from, const engine::Vec2& to);
std::string TapScript(const engine::Vec2& at);
// The framework's save of the current run.
Vexlo::Tech::DBManager& MergeDb();
