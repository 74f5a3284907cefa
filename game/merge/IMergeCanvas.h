#pragma once
// What MergeManager asks of the merge screen: one operation per change of the view, and the
// screen's button events. The screen's facade (MergeCanvas) implements it; the board and its
// rules run without one (tests, a scene without the screen).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/framework/Delegate.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeStatEnum.h"

class MergeStats;
class MergeTimerUI;

class IMergeCanvas {
public:
    // The progress bar's geometry and sprites (sprites are content paths).
    struct MergeVisualPOJO {
        int progressSize = 0;  // number of small slots
        float minorImageSize = 0.f;
        float majorImageSize = 0.f;
        float majorImageForegroundSize = 0.f;
        float majorImageOffset = 0.f;
        std::string minorActivated;
        std::string minorUnActivated;
        std::string currentProgressSprite;
        std::string nextProgressSprite;
    };

    virtual ~IMergeCanvas() = default;

    virtual void InitProgressBar(const MergeVisualPOJO& visual) = 0;
    virtual void InitStatsScreen(const std::vector<MergeStatEnum>& statNames) = 0;
    virtual void SetUpStats(const MergeStats& stats, int level, bool onMerge) = 0;
    virtual void SetProgressAmt(int amt) = 0;
    virtual void SetMaxProgress() = 0;
    virtual void SetUpNextProgress(const std::string& sprite) = 0;
    virtual void ResetProgress() = 0;
    virtual void SetBuyButtonCost(int amt) = 0;
    virtual void EnableBuyButton() = 0;
    virtual void DisableBuyButton() = 0;
    virtual void SetChestCount(int amt) = 0;
    virtual engine::Vec3 GetChestSpawnPosition(float distanceFromCamera) = 0;
    // A new countdown label, unparented; null when the screen has no label template.
    virtual MergeTimerUI* SetupNewMergeTimer() = 0;
    virtual void ShowReward(int coinAmt, int coinSpawnAmt) = 0;
    virtual void TweenMergeObjects(const MergeArea::HelperObjectData& data) = 0;
    virtual void TweenClickOnBuyButton() = 0;
    virtual void TweenClickOnPlayButton() = 0;
    virtual void DisableMergeHelper() = 0;
    virtual void HighlightSellArea() = 0;
    virtual void UnHighlightSellArea() = 0;
    // Where the trash icon is drawn (reference pixels), if the screen has one.
    virtual std::optional<engine::Vec2> SellAreaScreenPoint() const { return std::nullopt; }
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // A short line over the board saying why a press did nothing ("NOT ENOUGH COINS").
    virtual void ShowPurchaseMessage(const std::string& message) = 0;

    Vexlo::Tech::Delegate<> OnBuyClicked;
    // Buy was pressed while switched off.
    Vexlo::Tech::Delegate<> OnBuyRefused;
    Vexlo::Tech::Delegate<> OnPlayClicked;
    Vexlo::Tech::Delegate<> OnCanvasScreenFreed;
};
