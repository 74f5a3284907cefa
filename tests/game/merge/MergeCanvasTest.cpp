// The merge screen built from its content template: the progress bar and its stages, the price
// label and Buy state, the buttons, what hiding leaves on screen, the chest counter, the reward
// popup and the hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/merge/MergeCanvas.h"
#include "game/merge/MergeChestCounter.h"
#include "game/merge/MergeCoinCollect.h"
#include "game/merge/MergeHelperHand.h"
#include "game/merge/MergeManager.h"
#include "game/merge/MergeProgressVisual.h"
#include "game/merge/MergeStatEntry.h"
#include "game/merge/MergeTimerUI.h"
#include "game/merge/StatsScreen.h"
#include "game/merge/TrashArea.h"
#include "tests/game/merge/MergeScreenFixture.h"

namespace {

// These tests drive the canvas on its own, with no MergeManager behind it. A failed assertion in
// SetUp keeps the test body from running, so the bodies use canvas without checking it.
struct MergeCanvasTest : MergeScreenTest {
    void SetUp() override {
        MergeScreenTest::SetUp();
        root = Build("templates/merge/MergeCanvas");
        canvas = root->GetComponent<MergeCanvas>();
        ASSERT_NE(canvas, nullptr);
    }
    // A stage of five ball levels: four steps between the two icons.
    static MergeCanvas::MergeVisualPOJO Stage(const std::string& current, const std::string& next) {
        MergeCanvas::MergeVisualPOJO v;
        // Counts only the small steps. The bar adds an icon at each end, so 4 steps give the 6
        // slots the tests expect.
        v.progressSize = 4;
        v.minorImageSize = 40;
        v.majorImageSize = 96;
        v.majorImageForegroundSize = 80;
        // Applied with opposite signs at the two ends: -6 moves the first icon's foreground left
        // and +6 moves the last one's right.
        v.majorImageOffset = 6;
        v.minorActivated = "ui/merge/SlotOn.png";
        v.minorUnActivated = "ui/merge/SlotOff.png";
        v.currentProgressSprite = current;
        v.nextProgressSprite = next;
        return v;
    }
    // Draws the bar as one character per slot in order, '#' for an active slot and '.' for an
    // inactive one. With six slots, "###..." means the current stage's icon and two steps are lit.
    std::string Lit() const {
        std::string s;
        for (const auto& slot : canvas->progressVisuals()) s += slot.Get()->isActive() ? '#' : '.';
        return s;
    }
    // The result of Find is used unchecked, so the path has to exist in the template. Renaming an
    // object there means changing the paths in these tests too.
    engine::GameObject* Child(const std::string& path) const {
        return root->transform()->Find(path)->gameObject();
    }
    // Runs one frame after the press, so time moves on by 1/60 s with each click. That adds to the
    // waits in tests that measure delays.
    void Click(engine::Button* b) {
        b->Click();
        RunFor(1.f / 60);
    }
    engine::GameObject* root = nullptr;
    MergeCanvas* canvas = nullptr;
};

TEST_F(MergeCanvasTest, TheBarHasTheTwoStageIconsAroundTheStepsAndAdvancesAStage) {
    canvas->InitProgressBar(Stage("ui/merge/Stage1.png", "ui/merge/Stage2.png"));
    const auto& slots = canvas->progressVisuals();
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(Lit(), "#.....");
    EXPECT_EQ(slots.front().Get()->GetForegroundImage(), "ui/merge/Stage1.png");
    EXPECT_EQ(slots.back().Get()->GetForegroundImage(), "ui/merge/Stage2.png");
    // Visits slots 1 to 4 and skips both icons. Writing the bound as i + 1 < size avoids size - 1,
    // which would wrap round to a huge number on an empty bar.
    for (size_t i = 1; i + 1 < slots.size(); ++i) {
        EXPECT_EQ(slots[i].Get()->GetForegroundImage(), "");
        EXPECT_FALSE(slots[i].Get()->foregroundImage()->gameObject()->activeSelf()) << "slot " << i;
    }
    // Ball level 7 of stages of 5: two steps lit; amounts of 0 or less light nothing.
    canvas->SetProgressAmt(0);
    EXPECT_EQ(Lit(), "#.....");
    // 7 % 5 is 2. The icon in front is lit as well, which is why three marks appear and not two.
    canvas->SetProgressAmt(7 % 5);
    EXPECT_EQ(Lit(), "###...");
    canvas->SetProgressAmt(4);
    EXPECT_EQ(Lit(), "#####.") << "steps never light the next stage's icon";
    // Ball level 10: the next icon becomes the current one and the steps empty.
    canvas->SetUpNextProgress("ui/merge/Stage3.png");
    EXPECT_EQ(Lit(), "#.....");
    EXPECT_EQ(slots.front().Get()->GetForegroundImage(), "ui/merge/Stage2.png");
    EXPECT_EQ(slots.back().Get()->GetForegroundImage(), "ui/merge/Stage3.png");
    // Unlike SetProgressAmt(4), which stops at the last step, this lights the closing icon too.
    // ResetProgress then has to clear all but the first slot.
    canvas->SetMaxProgress();
    EXPECT_EQ(Lit(), "######");
    canvas->ResetProgress();
    EXPECT_EQ(Lit(), "#.....");
    // Building again replaces the slots.
    canvas->InitProgressBar(Stage("ui/merge/Stage0.png", "ui/merge/Stage1.png"));
    // Still 6 and not 12: slots left over from the first build would show up in this count.
    EXPECT_EQ(canvas->progressVisuals().size(), 6u);
}

TEST_F(MergeCanvasTest, TheSlotsTakeTheirSizesAndTheIconsSitOnTheOuterSides) {
    canvas->InitProgressBar(Stage("ui/merge/Stage1.png", "ui/merge/Stage2.png"));
    const auto& slots = canvas->progressVisuals();
    auto size = [](engine::UIImage* image) {
        return image->GetComponent<engine::RectTransform>()->sizeDelta();
    };
    auto anchored = [](engine::UIImage* image) {
        return image->GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    // A major slot has two sizes, 96 for its background and 80 for the icon inside it. Slot 2 is a
    // step, so its background takes the minor size of 40.
    EXPECT_EQ(size(slots[0].Get()->backgroundImage()), engine::Vec2(96));
    EXPECT_EQ(size(slots[0].Get()->foregroundImage()), engine::Vec2(80));
    EXPECT_EQ(size(slots[2].Get()->backgroundImage()), engine::Vec2(40));
    EXPECT_EQ(anchored(slots[0].Get()->foregroundImage()).x, -6.f);
    EXPECT_EQ(anchored(slots[5].Get()->foregroundImage()).x, 6.f);
}

TEST_F(MergeCanvasTest, ThePriceIsAPlainNumberAndBuyCanBeSwitchedOff) {
    // The prices cover zero, a four-digit number that must get no thousands separator, and the
    // largest 32-bit int, which must be neither shortened nor overflow.
    for (const auto& [price, shown] :
         {std::pair{100, "100"}, {0, "0"}, {1250, "1250"}, {2147483647, "2147483647"}}) {
        canvas->SetBuyButtonCost(price);
        EXPECT_EQ(canvas->buyPriceText()->text(), shown);
    }
    int bought = 0;
    canvas->OnBuyClicked.AddListener([&] { ++bought; });
    canvas->DisableBuyButton();
    EXPECT_FALSE(canvas->buyButton()->interactable());
    canvas->EnableBuyButton();
    Click(canvas->buyButton());
    EXPECT_EQ(bought, 1);
    // The press is also written to the log. Only the last record is examined, so other button
    // records may come before it, and the pattern includes the key so that the name must be the
    // value of that field.
    const auto buttons = Lines("button");
    ASSERT_FALSE(buttons.empty());
    EXPECT_NE(buttons.back().find("\"name\":\"BuyButton\""), std::string::npos);
}

TEST_F(MergeCanvasTest, HidingTheScreenLeavesOnlyPlayAndTheStats) {
    int played = 0;
    canvas->OnPlayClicked.AddListener([&] { ++played; });
    canvas->Disable();
    EXPECT_FALSE(canvas->isShown());
    // activeInHierarchy takes the parents into account, so this holds whether the button itself or
    // an object above it was switched off.
    EXPECT_FALSE(canvas->buyButton()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Child("Widgets/ProgressBar")->activeInHierarchy());
    EXPECT_TRUE(canvas->playButton()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Child("Stats")->activeInHierarchy());
    Click(canvas->playButton());
    EXPECT_EQ(played, 1);
    canvas->Enable();
    EXPECT_TRUE(canvas->buyButton()->gameObject()->activeInHierarchy());
    const auto screens = Lines("screen");
    // Guards the size() - 2 below, which would wrap round with fewer than two records. Counting
    // from the end leaves room for records written before Disable; the last two must be the hide
    // and then the show.
    ASSERT_GE(screens.size(), 2u);
    EXPECT_NE(screens[screens.size() - 2].find("\"shown\":false"), std::string::npos);
    EXPECT_NE(screens.back().find("\"shown\":true"), std::string::npos);
}

TEST_F(MergeCanvasTest, TheChestCounterSlidesInOnceAndOutTwoSecondsAfterTheLastChange) {
    canvas->InitProgressBar(Stage("ui/merge/Stage0.png", "ui/merge/Stage1.png"));
    MergeChestCounter* counter = canvas->chestCounter();
    engine::GameObject* counterObject = counter->gameObject();
    auto* text = Child("Widgets/ChestCounter/Count")->GetComponent<engine::Text>();
    canvas->SetChestCount(0);
    EXPECT_EQ(text->text(), "0");
    EXPECT_FALSE(counterObject->activeSelf()) << "a count of 0 does not slide the counter in";
    canvas->SetChestCount(2);
    EXPECT_TRUE(counterObject->activeSelf());
    EXPECT_EQ(text->text(), "2");
    RunFor(1.5f);
    canvas->SetChestCount(3);
    // At this point 3.4 s have passed since the count became 2 but only 1.9 s since it became 3. A
    // stay timed from the first change would have ended already.
    RunFor(1.9f);
    EXPECT_TRUE(counterObject->activeSelf()) << "the stay restarts with each change";
    EXPECT_TRUE(counter->isShowing());
    // Brings the time since the last change to 2.4 s: the two-second stay plus 0.4 s for the
    // counter to slide out and switch itself off.
    RunFor(0.5f);
    EXPECT_FALSE(counter->isShowing());
    EXPECT_FALSE(counterObject->activeSelf());
}

TEST_F(MergeCanvasTest, TheRewardPopupClaimsOnceAndFreesTheScreenWhenItHasShrunkAway) {
    int freed = 0;
    canvas->OnCanvasScreenFreed.AddListener([&] { ++freed; });
    // The balance is taken before the popup opens, so the later check measures only what this
    // reward adds and does not depend on the coins the wallet starts with.
    const int coinsBefore =
        Vexlo::Tech::VexloSDK::Existing()->GetManager<CurrencyManager>()->GetCurrencyCount(
            Vexlo::Tech::Bindings::Currency::Coin);
    MergeCoinCollect* popup = canvas->coinCollect();
    // The first argument is the amount that must come out the same in three places: the popup's
    // text, the logged merge record and the wallet.
    canvas->ShowReward(150, 10);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Child("RewardPopup/Card/Reward")->GetComponent<engine::Text>()->text(), "REWARD: 150");
    engine::Button* claim = popup->claimButton();
    EXPECT_TRUE(claim->interactable());
    Click(claim);
    EXPECT_FALSE(claim->interactable());
    Click(claim);  // a second press while the popup goes away
    // With the two frames run by the clicks, about 0.43 s have passed since the claim, still
    // inside the half-second wait. The next 0.6 s bring it to about 1.03 s, which leaves room for
    // the shrinking.
    RunFor(0.4f);
    EXPECT_EQ(freed, 0) << "the popup waits half a second before it shrinks";
    RunFor(0.6f);
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    const auto merges = Lines("merge");
    // One record, together with freed being 1, shows that the second press did nothing. The wallet
    // check below confirms it, since a double claim would pay 300.
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_NE(merges[0].find("\"coins\":150"), std::string::npos);
    // The burst pays the reward once, by the time its last coin lands.
    auto* wallet = Vexlo::Tech::VexloSDK::Existing()->GetManager<CurrencyManager>();
    ASSERT_NE(wallet, nullptr);
    RunFor(3.f);
    EXPECT_EQ(wallet->GetCurrencyCount(Vexlo::Tech::Bindings::Currency::Coin) - coinsBefore, 150);
    // Shown again at full size and claimable again.
    canvas->ShowReward(40, 4);
    EXPECT_TRUE(claim->interactable());
    EXPECT_EQ(popup->transform()->localScale(), engine::Vec3(1.f));
}

TEST_F(MergeCanvasTest, TheHandPressesOnBuyAndDragsBetweenPointsUntilStopped) {
    MergeHelperHand* hand = canvas->helperHand();
    engine::GameObject* handObject = Child("HelperHand/Hand");
    auto* handRect = handObject->GetComponent<engine::RectTransform>();
    RunFor(1.f / 60);
    canvas->TweenClickOnBuyButton();
    EXPECT_TRUE(handObject->activeSelf());
    // The hand aims at a separate point under the button, not at the button's centre. Moving that
    // point in the template moves the hand.
    const engine::Vec2 buy = Child("Widgets/BuyButton/PressPoint")->GetComponent<engine::RectTransform>()->position();
    EXPECT_NEAR(handRect->position().x, buy.x, 0.5f);
    EXPECT_NEAR(handRect->position().y, buy.y, 0.5f);
    // One press cycle is sampled twice: after half a second the hand is down, and after a full
    // second it is up again.
    RunFor(0.5f);
    EXPECT_EQ(hand->shownSprite(), "ui/merge/HandPress.png");
    RunFor(0.5f);
    EXPECT_EQ(hand->shownSprite(), "ui/merge/HandUp.png");

    MergeArea::HelperObjectData pair;
    pair.hasMergeableItem = true;
    pair.PositionOne = engine::Vec3(200, 700, 20);
    pair.PositionTwo = engine::Vec3(500, 900, 20);
    // Called while the press animation is still running, so the drag must take over the hand by
    // itself. It starts at the first point with a scale of 0, then grows and travels.
    canvas->TweenMergeObjects(pair);
    EXPECT_NEAR(handRect->position().x, 200.f, 0.5f);
    EXPECT_EQ(handObject->transform()->localScale().x, 0.f);
    RunFor(1.45f);
    EXPECT_NEAR(handRect->position().x, 500.f, 1.f);
    EXPECT_NEAR(handRect->position().y, 900.f, 1.f);
    RunFor(1.5f);  // the loop starts over from the first point
    // The tolerance is wide because the hand may already be on its way again: 40 of the 300 units
    // between the two points.
    EXPECT_NEAR(handRect->position().x, 200.f, 40.f);
    canvas->DisableMergeHelper();
    EXPECT_FALSE(handObject->activeSelf());
    EXPECT_FALSE(hand->isTweening());
}

TEST_F(MergeCanvasTest, ChestLabelsComeUnparentedFromTheTemplateAndTheTrashOpensWhileHolding) {
    MergeTimerUI* a = canvas->SetupNewMergeTimer();
    MergeTimerUI* b = canvas->SetupNewMergeTimer();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "one label per chest";
    EXPECT_EQ(a->gameObject()->parent(), nullptr);
    // The time goes in as a float and is read back as whole seconds. The label accepts a null
    // first argument here.
    a->Init(nullptr, 75.f, 120);
    EXPECT_EQ(a->GetUnlockTime(), 75);
    EXPECT_EQ(a->GetCoinAmt(), 120);
    ASSERT_NE(canvas->trashArea(), nullptr);
    canvas->HighlightSellArea();
    EXPECT_TRUE(canvas->trashArea()->IsOpen());
    canvas->UnHighlightSellArea();
    EXPECT_FALSE(canvas->trashArea()->IsOpen());
}

}  // namespace

// ---- the screen under the real merge manager ----------------------------------------------------

namespace {

// The manager finds the canvas, the stats and the Play button by path, starting with the name the
// template's root object carries. StartAtLevel looks up the same names, so a rename has to be made
// in all of these places.
constexpr const char* SCREEN_BOARD = R"({"name": "GameManager",
  "components": [{"type": "BaseGameManager", "m_ManagerTransforms": ["Merge"]}],
  "children": [
    {"name": "Merge", "components": [{"type": "MergeManager", "m_MergeObjectList": "config/merge/MergeObjectList",
      "m_MergeCanvas": "MergeCanvas", "m_StatsCanvas": "MergeCanvas/Stats", "m_PlayButton": "MergeCanvas/PlayButton",
      "m_MinorImageSize": 40, "m_MajorImageSize": 100, "m_MajorImageForegroundSizeReduction": 16,
      "m_MajorImagePositionOffset": 8}]},
    {"template": "templates/merge/MergeCanvas"}]})";

// Here the real MergeManager drives the canvas, so these tests cover the wiring between the two.
struct MergeScreenFlowTest : MergeScreenTest {
    // The order matters: the stored ball level and the level number must be in place before the
    // board is built and OnGameReady runs, because the manager sets up the screen from them. With
    // a ballLevel of 0 the stored payload is left as it is.
    void StartAtLevel(int levelNumber, int ballLevel = 0) {
        if (ballLevel > 0) {
            MergeManager::Payload stored;
            stored.currentHighestMergeLevel = ballLevel;
            Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::DBManager>()->SetPayload(
                MergeManager::KEY_PREFIX, stored);
        }
        auto* levels = Vexlo::Tech::VexloSDK::Existing()->GetManager<GameLevelManager>();
        ASSERT_NE(levels, nullptr);
        // Levels can only be raised, one completed level at a time. Asking for a number below the
        // current one skips the loop and fails the assertion that follows.
        for (int i = levels->CurrentLevelNumber(); i < levelNumber; ++i) levels->CompleteLevel(true, 0);
        ASSERT_EQ(levels->CurrentLevelNumber(), levelNumber);
        root = engine::Instantiate(engine::Template("test/board.json", nlohmann::json::parse(SCREEN_BOARD)));
        manager = root->transform()->Find("Merge")->gameObject()->GetComponent<MergeManager>();
        canvas = root->transform()->Find("MergeCanvas")->gameObject()->GetComponent<MergeCanvas>();
        manager->OnGameReady();
        RunFor(1.f / 60);
    }
    bool Active(const std::string& path) const {
        return root->transform()->Find(path)->gameObject()->activeInHierarchy();
    }
    engine::GameObject* root = nullptr;
    MergeManager* manager = nullptr;
    MergeCanvas* canvas = nullptr;
};

TEST_F(MergeScreenFlowTest, LevelsOneToThreeShowOnlyPlayAndLaterLevelsTheWholeScreen) {
    // 3 and 4 sit on either side of the switch. The cases must stay in ascending order, because
    // the level reached in one carries over to the next.
    const std::pair<int, bool> cases[] = {{1, false}, {3, false}, {4, true}, {9, true}};
    for (const auto& [level, whole] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartAtLevel(level);
        EXPECT_TRUE(Active("MergeCanvas/PlayButton"));
        EXPECT_EQ(Active("MergeCanvas/Widgets/BuyButton"), whole);
        EXPECT_EQ(Active("MergeCanvas/Widgets/ProgressBar"), whole);
        EXPECT_EQ(Active("MergeCanvas/Stats"), whole);
        if (!whole) {
            // Alone, Play sits 400 canvas units below the screen's middle, clear of the bar.
            RunFor(1.f / 60);
            const engine::Vec2 play = canvas->playButton()->GetComponent<engine::RectTransform>()->position();
            EXPECT_NEAR(play.x, 360.f, 1.f);
            // The middle is at y = 640 and y grows downwards, so 640 + 400 gives 1040.
            EXPECT_NEAR(play.y, 1040.f, 1.f);
        }
        // Removes this case's board before the next one is built. The level progress is held
        // outside it and survives.
        rt.DestroyImmediate(root);
    }
}

TEST_F(MergeScreenFlowTest, TheManagerBuildsTheBarStatsAndPriceAndPlayGoesThroughTheManager) {
    StartAtLevel(4);
    // Ball level 0 of stages of five: the stage icons 0 and 1 around four steps.
    ASSERT_EQ(canvas->progressVisuals().size(), 6u);
    EXPECT_EQ(canvas->progressVisuals().front().Get()->GetForegroundImage(), "ui/merge/Stage0.png");
    EXPECT_EQ(canvas->progressVisuals().back().Get()->GetForegroundImage(), "ui/merge/Stage1.png");
    EXPECT_EQ(canvas->statsScreen()->entries().size(), 3u);
    // Compared with the manager's own cost, not a fixed number, so the test survives a change of
    // prices.
    EXPECT_EQ(canvas->buyPriceText()->text(), std::to_string(manager->GetCurrentCost()));
    int played = 0;
    manager->OnPlayClicked.AddListener([&](engine::Object*) { ++played; });
    // The press goes from the canvas's button to the manager, which raises its own OnPlayClicked
    // and hides the canvas.
    canvas->playButton()->Click();
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(canvas->isShown());
}

TEST_F(MergeScreenFlowTest, TheStatsShowTheHighestModelAtItsLevelAndAMergeRaisesIt) {
    StartAtLevel(4, 6);
    auto text = [&](const std::string& path) {
        return root->transform()->Find(path)->gameObject()->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text("MergeCanvas/Stats/Title"), "Stinger");  // the model of ball level 6
    EXPECT_EQ(text("MergeCanvas/Stats/LevelPill/LevelLabel"), "LVL 6");
    RunFor(1.6f);
    EXPECT_GT(canvas->statsScreen()->EntryFor(MergeStatEnum::Control)->fillAmount(), 0.2f);
    // The first argument is the level of the merged balls, so two of level 6 make one of level 7,
    // a new highest.
    manager->OnObjectMerged(6, 0, 1);  // ball level 7
    RunFor(1.45f);
    EXPECT_EQ(text("MergeCanvas/Stats/LevelPill/LevelLabel"), "LVL 7");
    EXPECT_EQ(text("MergeCanvas/Stats/Title"), "Spiky");
}

}  // namespace

namespace {
// The screen box (reference pixels) of the letters a label draws, not of its whole rect.
engine::Rect InkRect(engine::Text& text) {
    auto* rect = text.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect->canvas();
    const engine::Screen screen = engine::UISystem::CurrentScreen();
    const glm::mat3 toCanvas = rect->LocalToCanvas();
    // Starts inside out so that the first corner sets both min and max. A label that draws no
    // letters returns it unchanged.
    engine::Rect out{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
    // Two opposite corners per letter are enough as long as the label is not rotated.
    for (const auto& q : text.Layout(rect->rect(), canvas->ScaleFactor(screen)))
        for (const engine::Vec2& corner : {q.min, q.max}) {
            const engine::Vec2 p =
                screen.PixelsToReference(canvas->CanvasToPixels(engine::ApplyAffine(toCanvas, corner), screen));
            out.min = glm::min(out.min, p);
            out.max = glm::max(out.max, p);
        }
    return out;
}
}  // namespace

TEST_F(MergeCanvasTest, TheHandPressingBuyLeavesThePriceReadable) {
    RunFor(1.f / 60);
    auto* hand = Child("HelperHand/Hand")->GetComponent<engine::RectTransform>();
    engine::Text* price = canvas->buyPriceText();
    const engine::Rect button = canvas->buyButton()->GetComponent<engine::RectTransform>()->ScreenRect();
    // Three, four and five digits, because a longer price takes more room on the button.
    for (int cost : {100, 1250, 99999}) {
        canvas->SetBuyButtonCost(cost);
        canvas->TweenClickOnBuyButton();
        RunFor(1.f / 60);
        // The hand must be at full size here. A hand scaled down to nothing would hardly overlap
        // anything and the check would prove little.
        ASSERT_NEAR(hand->transform()->localScale().x, 1.f, 1e-3f);
        const engine::Rect h = hand->ScreenRect(), ink = InkRect(*price);
        EXPECT_TRUE(button.Contains(hand->position())) << "the hand presses Buy";
        // Two boxes are apart when one ends before the other begins on at least one axis. Touching
        // edges count as apart.
        EXPECT_TRUE(h.max.x <= ink.min.x || ink.max.x <= h.min.x || h.max.y <= ink.min.y || ink.max.y <= h.min.y)
            << "the hand covers the price " << cost;
        EXPECT_TRUE(button.Contains(ink.min) && button.Contains(ink.max)) << "the price " << cost << " fits on Buy";
        canvas->DisableMergeHelper();
    }
}
