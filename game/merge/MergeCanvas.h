#pragma once
// The merge screen's 2D layer over the board: Buy with its price, Play, the progress bar of the
// current ball-level stage, the waiting-chest counter, the chest reward popup and the tutorial
// hand. MergeManager drives it through one operation per change of the view and hears the
// buttons through the three notifications.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "game/merge/IMergeCanvas.h"
#include "game/merge/MergeStatEnum.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class CoinCollectEffect;
class MergeChestCounter;
class MergeCoinCollect;
class MergeHelperHand;
class MergeProgressVisual;
class MergeStats;
class PurchaseMessageUI;
class StatsScreen;
class TrashArea;

class MergeCanvas : public engine::Component, public IMergeCanvas {
public:
    void InitProgressBar(const MergeVisualPOJO& visual) override;
    void InitStatsScreen(const std::vector<MergeStatEnum>& statNames) override;
    void SetUpStats(const MergeStats& stats, int level, bool onMerge) override;
    // Lights the small slots 1 .. amt (nothing for amt <= 0).
    void SetProgressAmt(int amt) override;
    // Lights every slot after the first.
    void SetMaxProgress() override;
    // The next-stage icon becomes the current one, `sprite` the next; the steps empty.
    void SetUpNextProgress(const std::string& sprite) override;
    // Unlights every slot after the first.
    void ResetProgress() override;
    void SetBuyButtonCost(int amt) override;
    void EnableBuyButton() override;
    void DisableBuyButton() override;
    // Counter text; the counter slides in when amt > 0.
    void SetChestCount(int amt) override;
    engine::Vec3 GetChestSpawnPosition(float distanceFromCamera) override;
    // A new countdown label from the template, unparented; null without a template.
    MergeTimerUI* SetupNewMergeTimer() override;
    void ShowReward(int coinAmt, int coinSpawnAmt) override;
    // The hand drags between the pair's two screen points (reference pixels).
    void TweenMergeObjects(const MergeArea::HelperObjectData& data) override;
    void TweenClickOnBuyButton() override;
    void TweenClickOnPlayButton() override;
    void DisableMergeHelper() override;
    // The trash icon open (an object is held) or closed.
    void HighlightSellArea() override;
    void UnHighlightSellArea() override;
    std::optional<engine::Vec2> SellAreaScreenPoint() const override;
    void Enable() override;
    void Disable() override;
    void ShowPurchaseMessage(const std::string& message) override;

    // Bound to the widgets.
    void BuyClicked();
    void PlayClicked();
    void OnRewardClaimed();

    const std::vector<engine::Ref<MergeProgressVisual>>& progressVisuals() const {
        return m_MergeProgressVisuals;
    }
    engine::Button* buyButton() const { return m_BuyButton.Get(); }
    engine::Button* playButton() const { return m_PlayButton.Get(); }
    engine::Text* buyPriceText() const { return m_BuyPriceText.Get(); }
    StatsScreen* statsScreen() const { return m_StatScreen.Get(); }
    MergeHelperHand* helperHand() const { return m_MergeHelperHand.Get(); }
    MergeChestCounter* chestCounter() const { return m_MergeChestCounter.Get(); }
    MergeCoinCollect* coinCollect() const { return m_MergeCoinCollect.Get(); }
    TrashArea* trashArea() const { return m_TrashArea.Get(); }
    bool isShown() const;
    int rewardShown() const { return m_CoinRecieveAmt; }

    void Awake() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    MergeProgressVisual* MakeSlot(float size, const std::string& activated, const std::string& unactivated,
                                  const std::string& foreground);
    MergeProgressVisual* Slot(size_t i) const;
    static void LogScreen(const char* name, bool shown);

    engine::AssetRef<engine::Template> m_VisualProgressTemplate;
    engine::AssetRef<engine::Template> m_MergeTimerUI;
    engine::Ref<engine::GameObject> m_MainCanvasElementsParent;
    engine::Ref<TrashArea> m_TrashArea;
    engine::Ref<MergeHelperHand> m_MergeHelperHand;
    engine::Ref<MergeChestCounter> m_MergeChestCounter;
    engine::Ref<CoinCollectEffect> m_CoinCollectEffect;
    engine::Ref<MergeCoinCollect> m_MergeCoinCollect;
    engine::Ref<StatsScreen> m_StatScreen;
    engine::Ref<engine::Button> m_BuyButton;
    engine::Ref<engine::Button> m_PlayButton;
    engine::Ref<engine::GameObject> m_ProgressParent;
    engine::Ref<engine::Text> m_BuyPriceText;
    // Where the hand's fingertip presses Buy (its body hangs below and to the right of the tip):
    // off the price, so the player reads what the press costs. Null: the button's centre.
    engine::Ref<engine::RectTransform> m_BuyPressPoint;
    engine::Ref<PurchaseMessageUI> m_PurchaseMessage;

    int m_CoinRecieveAmt = 0;
    int m_CoinSpawnAmt = 0;
    std::vector<engine::Ref<MergeProgressVisual>> m_MergeProgressVisuals;
    bool m_bound = false;
};
