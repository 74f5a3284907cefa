// The merge board as the player sees it before a level: bright tiles in front of the camera, a
// ball standing on a cell with its level label, and a chest with its countdown label. Writes
// merge_board.png beside the test binary.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeManager.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeObjectPosition.h"
#include "game/merge/MergeTimerUI.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GameRuntime.h"

using namespace rendertest;
using engine::Vec3;

TEST_F(RenderTest, TheMergeBoardShowsTilesABallAndAChestCountdown) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    m_rt->AddSubsystem(std::make_unique<engine::TweenManager>());
    engine::Camera* cam = MakeCamera(Vec3(0.f, 0.f, 0.f), Vec3(0.f, 0.f, 10.f));
    engine::GameObject* board =
        engine::Instantiate(*m_rt->assets().LoadTemplate("templates/merge/MergeBoard"), cam->transform());
    auto* area = board->GetComponent<MergeArea>();
    area->Init(Vec3(0.f), 0.05f, cam);
    area->Enable();

    auto place = [&](int cellIndex, MergeObjectType type, const Vec3& colour) {
        engine::MeshRenderer* shape = MakeShape("sphere", Vec3(0.f), Colored(engine::Vec4(colour, 1.f)));
        auto* object = shape->gameObject()->AddComponent<MergeObject>();
        object->Init(2, true, type);
        object->SetScale(0.8f);
        area->GetSpecificPosition(cellIndex)->ReceiveObject(object,
                                                            MergeObjectPosition::ObjectAnimationType::None);
        return object;
    };
    place(4, MergeObjectType::StandardObject, Vec3(0.9f, 0.15f, 0.2f));
    MergeObject* chest = place(0, MergeObjectType::ChestObject, Vec3(0.6f, 0.35f, 0.15f));
    engine::GameObject* label =
        engine::Instantiate(*m_rt->assets().LoadTemplate("templates/merge/ChestCountdown"));
    label->GetComponent<MergeTimerUI>()->Init(cam, 125.f, 40);
    chest->SetTimerUI(label->GetComponent<MergeTimerUI>(), Vec3(0.f, 0.75f, -0.4f), Vec3(0.f));
    for (int i = 0; i < 70; ++i) m_rt->Frame(1.f / 60);  // the board eases in
    const engine::Image img = Frame();
    ASSERT_TRUE(m_renderer->SaveScreenshot("merge_board.png"));

    int x = 0, y = 0;
    // A free cell shows its warm tile.
    ScreenPixel(*cam, area->GetSpecificPosition(8)->transform()->position(), x, y);
    const Rgb tile = PixelAt(img, x, y);
    EXPECT_GT(tile.r, 200) << x << "," << y;
    EXPECT_GT(tile.g, 120);
    EXPECT_LT(tile.b, tile.g);
    // The ball stands on its cell.
    ScreenPixel(*cam, area->GetSpecificPosition(4)->GetItemWorldPosition(), x, y);
    const Rgb ball = PixelAt(img, x, y);
    EXPECT_GT(ball.r, 150) << x << "," << y;
    EXPECT_LT(ball.g, 110);
    // The board's frame between cells is purple.
    ScreenPixel(*cam, board->transform()->position() + Vec3(0.6f, 0.6f, 0.f), x, y);
    const Rgb frame = PixelAt(img, x, y);
    EXPECT_GT(frame.b, frame.g) << x << "," << y;
}

// The game scene at level 4 with the merge screen shown: the board fills the middle between the
// progress bar and stats above and the Buy and Play buttons below. Writes merge_game_scene.png.
TEST_F(RenderTest, TheMergeScreenFramesTheBoardInTheGameScene) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    AddGameSubsystems(*m_rt);
    m_rt->scenes().LoadBuildList();
    engine::Instantiate(*m_rt->assets().LoadTemplate("framework/VexloSDK"));
    auto* sdk = Vexlo::Tech::VexloSDK::Instance();
    GameLevelManager::Payload level;
    level.CurrentLevelNumber = 4;
    sdk->GetManager<Vexlo::Tech::DBManager>()->SetPayload(GameLevelManager::DB_KEY, level);
    sdk->GetManager<CurrencyManager>()->SetCurrencyCount(CurrencyManager::Currency::Coin, 1000);
    m_rt->scenes().LoadScene(1);
    for (int i = 0; i < 3; ++i) m_rt->Frame(1.f / 60);
    MergeManager* manager = Vexlo::Tech::BaseGameManager::Instance()->GetManager<MergeManager>();
    ASSERT_NE(manager, nullptr);
    manager->OnGameReady();
    manager->Buy();
    manager->Buy();
    manager->IncrementChestCount(90, 50);
    for (int i = 0; i < 120; ++i) m_rt->Frame(1.f / 60);
    const engine::Image img = Frame();
    ASSERT_TRUE(m_renderer->SaveScreenshot("merge_game_scene.png"));
    // An empty cell's tile shows in the middle of the screen.
    int x = 0, y = 0;
    ScreenPixel(*engine::Camera::main(),
                manager->mergeArea()->GetSpecificPosition(4)->transform()->position(), x, y);
    const Rgb tile = PixelAt(img, x, y);
    EXPECT_GT(tile.r, 200) << x << "," << y;
    EXPECT_LT(tile.b, tile.g);
}
