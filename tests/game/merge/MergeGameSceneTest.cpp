// The merge board inside the real game scene, played through the screen and touches: Buy on the
// merge screen's button, a drag that merges two objects, a drag onto the trash.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/PurchaseMessageUI.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/merge/BallDisplayHandler.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeCanvas.h"
#include "game/merge/MergeManager.h"
#include "game/merge/MergeObjectPosition.h"
#include "game/merge/MergeStats.h"
#include "game/merge/StatsScreen.h"
#include "game/merge/TrashArea.h"
#include "tests/game/merge/MergeFixture.h"
#include "tests/support/GameRuntime.h"
#include "tests/support/MergeBoardOnScreen.h"

namespace {
struct GameSceneRun {
    explicit GameSceneRun(int width = 720, int height = 1280) {
        input = AddGameSubsystems(rt);
        input->SetScreenSize(width, height);
        engine::Camera::SetTargetSize(width, height);
        engine::Log::SetLevel(engine::LogLevel::Off);
        rt.events().CaptureInMemory(true);
        rt.scenes().LoadBuildList();
        engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
        auto* sdk = Vexlo::Tech::VexloSDK::Instance();
        GameLevelManager::Payload level;
        level.CurrentLevelNumber = 4;  // the first level that shows the whole board
        sdk->GetManager<Vexlo::Tech::DBManager>()->SetPayload(GameLevelManager::DB_KEY, level);
        sdk->GetManager<CurrencyManager>()->SetCurrencyCount(CurrencyManager::Currency::Coin, 1000);
        rt.scenes().LoadScene(1);
        for (int i = 0; i < 3; ++i) rt.Frame(1.f / 60);
        manager = Vexlo::Tech::BaseGameManager::Instance()->GetManager<MergeManager>();
    }
    void Play(const std::string& script, float seconds) {
        std::istringstream in(script);
        std::ostringstream out;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            double t = 0.0;
            words >> t;
            std::string rest;
            std::getline(words, rest);
            out << rt.time().time + t << rest << "\n";
        }
        input->SetScript(engine::InputScript::Parse(out.str()));
        const double end = rt.time().unscaledTime + seconds;
        while (rt.time().unscaledTime < end) rt.Frame(1.f / 60);
    }
    ~GameSceneRun() { engine::Camera::SetTargetSize(720, 1280); }
    // The centre of a merge screen element (a path under the canvas), in reference pixels.
    engine::Vec2 CentreOf(const std::string& path) const {
        auto* canvas = rt.FindObjectOfType<MergeCanvas>();
        engine::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->GetComponent<engine::RectTransform>()->ScreenRect().center() : engine::Vec2(-1.f);
    }
    engine::Vec2 ScreenOf(int cell) const {
        const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(
            manager->mergeArea()->GetSpecificPosition(cell)->transform()->position());
        return {p.x, p.y};
    }
    // The level label of the ball card beside the board.
    std::string CardLevel() const {
        auto* card = rt.FindObjectOfType<StatsScreen>();
        engine::Transform* label = card ? card->transform()->Find("LevelPill/LevelLabel") : nullptr;
        return label ? label->GetComponent<engine::Text>()->text() : std::string();
    }
    int Coins() const {
        return Vexlo::Tech::VexloSDK::Instance()->GetManager<CurrencyManager>()->GetCurrencyCount(
            CurrencyManager::Currency::Coin);
    }
    engine::Runtime rt;
    engine::InputSystem* input = nullptr;
    MergeManager* manager = nullptr;
};
}  // namespace

TEST(MergeGameScene, BuyMergeAndTrashThroughTheScreenAndTouches) {
    GameSceneRun run;
    ASSERT_NE(run.manager, nullptr);
    MergeArea* area = run.manager->mergeArea();
    ASSERT_NE(area, nullptr);
    // The game root showed the merge screen (OnGameReady) when the level was built.
    run.Play("", 1.2f);
    EXPECT_TRUE(area->gameObject()->activeInHierarchy());

    // The Buy button sits bottom left of centre on the merge screen.
    const int price = run.manager->GetCurrentCost();
    run.Play("0.05 tap 190 1130\n0.4 tap 190 1130\n", 0.8f);
    ASSERT_EQ(run.manager->payload().boughtAmount, 2);
    EXPECT_EQ(run.Coins(), 1000 - 2 * price);
    EXPECT_EQ(run.manager->GetCurrentHighestLevelNumber(), 1);

    const engine::Vec3 rest = area->transform()->localPosition();
    run.Play(DragScript(run.ScreenOf(1), run.ScreenOf(0)), 0.8f);
    EXPECT_EQ(run.manager->GetCurrentHighestLevelNumber(), 2);
    EXPECT_TRUE(area->GetSpecificPosition(0)->HasObject());
    EXPECT_FALSE(area->GetSpecificPosition(1)->HasObject());
    EXPECT_EQ(area->GetSpecificPosition(0)->GetItemLevel(), 1);

    // A new ball level plays the ball's level-up show with the board put away; it comes back.
    for (int i = 0; i < 20 && !(area->gameObject()->activeInHierarchy() && area->MergeEnabled()); ++i)
        run.Play("", 0.5f);
    ASSERT_TRUE(area->MergeEnabled());
    run.Play("", 1.2f);
    EXPECT_LT(glm::distance(area->transform()->localPosition(), rest), 1e-3f)
        << "the board came back elsewhere after the level-up show";
    // The card of the merged ball carries the number its cell shows.
    EXPECT_EQ(run.CardLevel(), "LVL 2");

    // The trash drop target lies under the screen's trash icon (an overlay element's transform
    // holds its screen point).
    auto* trash = run.rt.FindObjectOfType<TrashArea>(true);
    ASSERT_NE(trash, nullptr);
    const engine::Vec3 icon = trash->transform()->position();
    const engine::Vec3 drop =
        engine::Camera::main()->WorldToScreenPoint(area->transform()->Find("Trash")->position());
    EXPECT_LT(glm::distance(engine::Vec2(drop.x, drop.y), engine::Vec2(icon.x, icon.y)), 30.f);
    run.Play(DragScript(run.ScreenOf(0), engine::Vec2(icon.x, icon.y)), 0.8f);
    EXPECT_FALSE(area->GetSpecificPosition(0)->HasObject());
    EXPECT_TRUE(run.manager->payload().positionData.empty());
    EXPECT_EQ(run.manager->GetCurrentHighestLevelNumber(), 2);

    // That was the last ball on the board, and the best one made: the ball keeps it. The racing
    // ball wears it now and on the next load, whose board starts empty, and its card still
    // shows it, so the player sees which ball races.
    auto model = [&run] {
        auto* display = run.rt.FindObjectOfType<BallDisplayHandler>();
        return display && display->BallModelTransform() ? display->BallModelTransform()->gameObject()->name
                                                         : std::string();
    };
    EXPECT_EQ(model(), "Ball01");
    run.rt.scenes().LoadScene(1);
    run.Play("", 1.5f);
    run.manager = Vexlo::Tech::BaseGameManager::Instance()->GetManager<MergeManager>();
    ASSERT_NE(run.manager, nullptr);
    EXPECT_EQ(run.manager->mergeArea()->GetFreeSpaceCount(), run.manager->mergeArea()->CellCount());
    EXPECT_EQ(run.manager->GetCurrentHighestLevelNumber(), 2);
    EXPECT_EQ(model(), "Ball01");
    EXPECT_EQ(run.CardLevel(), "LVL 2");
}

namespace {
bool AnyStickDrawn(engine::Runtime& rt) {
    for (engine::FloatingJoystick* stick : rt.FindObjectsOfType<engine::FloatingJoystick>(true))
        if (stick->isHeld() || (stick->background() && stick->background()->gameObject()->activeInHierarchy()))
            return true;
    return false;
}
}  // namespace

TEST(MergeGameScene, DraggingOnTheBoardDrawsNoAimingStickUntilPlay) {
    GameSceneRun run;
    ASSERT_NE(run.manager, nullptr);
    run.Play("", 1.2f);
    run.Play("0.05 tap 190 1130\n", 0.5f);
    ASSERT_TRUE(run.manager->mergeArea()->GetSpecificPosition(0)->HasObject());
    // The model is a racing ball, but on the board it leaves no trail behind a drag.
    const auto* stats = run.manager->mergeArea()->GetSpecificPosition(0)->PlacedObject()->GetComponent<MergeStats>();
    ASSERT_TRUE(stats && stats->Trail.Get());
    EXPECT_FALSE(stats->Trail.Get()->gameObject()->activeInHierarchy());

    // Hold a ball halfway between two cells: the board drags it and no stick shows.
    const engine::Vec2 from = run.ScreenOf(0), to = run.ScreenOf(2);
    run.input->PointerDown(1, from);
    run.Play("", 0.1f);
    run.input->PointerMove(1, (from + to) * 0.5f);
    run.Play("", 0.2f);
    EXPECT_FALSE(AnyStickDrawn(run.rt)) << "the aiming stick shows while a ball is dragged on the board";
    run.input->PointerMove(1, to);
    run.Play("", 0.2f);
    run.input->PointerUp(1);
    run.Play("", 0.5f);
    EXPECT_TRUE(run.manager->mergeArea()->GetSpecificPosition(2)->HasObject());

    // Once Play is pressed a drag aims, and the stick follows the finger.
    run.Play("0.05 tap 550 1130\n", 1.5f);
    run.input->PointerDown(1, engine::Vec2(360, 700));
    run.Play("", 0.1f);
    run.input->PointerMove(1, engine::Vec2(300, 640));
    run.Play("", 0.1f);
    EXPECT_TRUE(AnyStickDrawn(run.rt));
}

// The board and the controls beside or under it on a phone held upright, a 16:9 window and a
// 20:9 phone on its side: past the first levels the whole board shows, and nothing the screen
// draws lies over a cell or its number.
TEST(MergeGameScene, NothingOnScreenCoversTheCellsOrTheirNumbers) {
    for (const auto& [w, h] : {std::pair{720, 1280}, {1280, 720}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameSceneRun run(w, h);
        ASSERT_NE(run.manager, nullptr);
        run.Play("", 1.2f);
        const engine::Vec2 buy = run.CentreOf("Widgets/BuyButton");
        std::ostringstream taps;  // numbers on the top row
        for (const double t : {0.05, 0.4, 0.8}) taps << t << " tap " << buy.x << " " << buy.y << "\n";
        run.Play(taps.str(), 1.5f);
        MergeArea& area = *run.manager->mergeArea();
        ASSERT_EQ(run.manager->payload().boughtAmount, 3);
        const auto cells = boardonscreen::CellRects(area);
        ASSERT_GE(cells.size(), 12u);
        for (const auto& [name, cell] : cells)
            EXPECT_TRUE(cell.min.x >= 0.f && cell.min.y >= 0.f && cell.max.x <= 720.f && cell.max.y <= 1280.f)
                << name << " is off the screen";
        for (const std::string& covered : boardonscreen::WhatCoversTheCells(run.rt, area)) ADD_FAILURE() << covered;
    }
}

// The drop target stands under the trash icon wherever the window's layout draws it: on a tall
// phone the icon sits lower on the screen than the board's corner, in landscape beside Play.
TEST(MergeGameScene, ABallDroppedOnTheTrashIconGoesOnEveryShape) {
    for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 2400}, {1280, 720}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameSceneRun run(w, h);
        ASSERT_NE(run.manager, nullptr);
        run.Play("", 1.2f);
        const engine::Vec2 buy = run.CentreOf("Widgets/BuyButton");
        run.Play("0.05 tap " + std::to_string(buy.x) + " " + std::to_string(buy.y) + "\n", 0.8f);
        MergeArea& area = *run.manager->mergeArea();
        ASSERT_EQ(area.GetFreeSpaceCount(), area.CellCount() - 1);
        int cell = 0;
        while (!area.GetSpecificPosition(cell)->HasObject()) ++cell;
        run.Play(DragScript(run.ScreenOf(cell), run.CentreOf("Widgets/Trash")), 0.8f);
        EXPECT_EQ(area.GetFreeSpaceCount(), area.CellCount()) << "the ball dropped on the icon stayed";
    }
}

TEST(MergeGameScene, BuyWithoutTheCoinsSaysSoAndTakesNothing) {
    GameSceneRun run;
    ASSERT_NE(run.manager, nullptr);
    run.Play("", 1.2f);
    auto* wallet = Vexlo::Tech::VexloSDK::Instance()->GetManager<CurrencyManager>();
    wallet->SetCurrencyCount(CurrencyManager::Currency::Coin, run.manager->GetCurrentCost() - 1);
    auto* message = run.rt.FindObjectOfType<PurchaseMessageUI>(true);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->shownMessage(), "");

    run.Play("0.05 tap 150 1130\n", 0.3f);
    EXPECT_EQ(message->shownMessage(), PurchaseMessageUI::NOT_ENOUGH_COINS);
    EXPECT_EQ(run.manager->payload().boughtAmount, 0);
    EXPECT_EQ(run.Coins(), run.manager->GetCurrentCost() - 1);
    run.Play("", 2.f);
    EXPECT_EQ(message->shownMessage(), "") << "the line goes away by itself";

    // With the coins back, the same tap buys and says nothing.
    wallet->SetCurrencyCount(CurrencyManager::Currency::Coin, 1000);
    run.Play("0.05 tap 150 1130\n", 0.3f);
    EXPECT_EQ(run.manager->payload().boughtAmount, 1);
    EXPECT_EQ(message->shownMessage(), "");
}
