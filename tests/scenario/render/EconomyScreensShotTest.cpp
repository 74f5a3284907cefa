// The economy's screens drawn over the shipped game as a player meets them, written to PNGs for
// a person to look at: the upgrade panel after a purchase, the free-skin card and the score card
// after a win, the mission panel with progress, the multiplier meter beside the score card, the
// shop's two tabs with the turning preview, and a magnet pulling coins.
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "game/economy/MagnetPowerUp.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/scenario/economy/EconomyRun.h"

namespace {

struct EconomyScreensShotTest : rendertest::RenderTest {
    void SetUp() override {
        RenderTest::SetUp();
        m_rt.reset();  // the economy run brings its own runtime
        dir = (std::filesystem::temp_directory_path() / ("tetherdash-economyshot-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        run = std::make_unique<EconomyRun>(dir);
        // Drawn only for the pictures: the minutes of play between them run undrawn.
        renderer = std::make_unique<engine::Renderer>(m_window, engine::RendererOptions{});
        renderer->SetUIDrawList(&run->rt->GetSubsystem<engine::UISystem>()->drawList());
        run->input->SetScreenSize(m_window->width(), m_window->height());
    }
    void TearDown() override {
        renderer.reset();
        run.reset();
        std::filesystem::remove_all(dir);
        RenderTest::TearDown();
    }
    engine::Image Shot(const std::string& file) {
        run->RunFor(1.f / 60);
        renderer->DrawFrame();
        EXPECT_TRUE(renderer->SaveScreenshot(file));
        return renderer->ReadPixels();
    }
    engine::Rect RectOf(const std::string& path) const {
        engine::GameObject* go = run->Resolve(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    }
    // The share of pixels that differ between two frames inside a screen rectangle.
    static float Changed(const engine::Image& a, const engine::Image& b, const engine::Rect& r) {
        int changed = 0, all = 0;
        for (int y = static_cast<int>(r.min.y * a.height / 1280.f); y < static_cast<int>(r.max.y * a.height / 1280.f); ++y)
            for (int x = static_cast<int>(r.min.x * a.width / 720.f); x < static_cast<int>(r.max.x * a.width / 720.f);
                 ++x, ++all)
                changed += rendertest::Distance(rendertest::PixelAt(a, x, y), rendertest::PixelAt(b, x, y)) > 30;
        return all ? static_cast<float>(changed) / static_cast<float>(all) : 0.f;
    }

    std::string dir;
    std::unique_ptr<EconomyRun> run;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace

TEST_F(EconomyScreensShotTest, UpgradesMissionsMeterShopAndMagnetAreDrawn) {
    EconomyRun& r = *run;
    r.GiveCoins(400);
    r.TapUI("VexloSDK/UpgradeSystemManager/EntryCanvas/UpgradesButton", 1.f);
    r.TapUI("VexloSDK/UpgradeSystemManager/UpgradeCanvas/Card/Content/Upgrade0");
    Shot("economy_upgrades.png");
    r.TapUI("VexloSDK/UpgradeSystemManager/UpgradeCanvas/Card/Close", 1.f);

    r.WinLevel();
    r.PressPlay();
    r.FirstTouch();
    r.level().SetCoinObtainedInLevel(12);
    r.PlaceBall(r.FinishPoint());
    r.RunFor(3.f);  // the score card, then the free-skin card over the success screen (from level 2)
    ASSERT_TRUE(r.Active("VexloSDK/InventoryController/FreeSkin/Canvas"));
    Shot("economy_free_skin.png");
    r.TapUI(EconomyRun::NEXT_BUTTON, 1.5f);

    r.TapUI("VexloSDK/MissionManager/EntryCanvas/MissionsButton", 1.f);
    Shot("economy_missions.png");
    r.TapUI("VexloSDK/MissionManager/MissionCanvas/Card/Close", 1.f);

    r.PressPlay();
    r.FirstTouch();
    r.PlaceBall(r.FinishPoint());
    r.RunFor(3.f);
    ASSERT_TRUE(r.Active("MeterCanvas/Panel")) << "the meter opens from level 3 on";
    Shot("economy_meter.png");
    // The meter and the score card's rows share the screen without covering each other.
    const engine::Rect meter = RectOf("MeterCanvas/Panel");
    const engine::Rect card = RectOf("Scoreboard/Card");
    EXPECT_TRUE(meter.min.y >= card.max.y || card.min.y >= meter.max.y)
        << "meter " << meter.min.y << ".." << meter.max.y << ", card " << card.min.y << ".." << card.max.y;
    r.TapUI("MeterCanvas/Panel/NoThanks", 1.f);
    r.TapUI(EconomyRun::NEXT_BUTTON, 1.5f);

    r.TapUI("VexloSDK/InventoryController/EntryCanvas/SkinsButton", 1.5f);
    r.TapUI("ShopCanvas/Panels/PanelBalls/Content/Ball_2", 1.f);
    const engine::Image balls = Shot("economy_shop_balls.png");
    r.RunFor(0.5f);
    const engine::Image turned = Shot("economy_shop_balls_turned.png");
    // The preview sits in the free band between the title and the tabs.
    const engine::Rect tabs = RectOf("ShopCanvas/Tabs");
    const engine::Rect preview{{60.f, 180.f}, {660.f, tabs.min.y}};
    EXPECT_GT(Changed(balls, turned, preview), 0.01f) << "the preview turns";
    r.TapUI("ShopCanvas/Tabs/TabTrails", 1.f);
    Shot("economy_shop_trails.png");
    r.TapUI("ShopCanvas/Back", 1.5f);

    r.PlayMagnetLevel();
    MagnetPowerUp* magnet = r.rt->FindObjectOfType<MagnetPowerUp>();
    ASSERT_NE(magnet, nullptr);
    r.PlaceBall(magnet->transform()->position() + engine::Vec3(0.f, 0.f, -1.f));
    r.RunFor(0.6f);  // the pickup taken, the coins of the line ahead rising towards the ball
    Shot("economy_magnet.png");
    EXPECT_FALSE(r.Lines("power", R"("status":"start")").empty());
}
