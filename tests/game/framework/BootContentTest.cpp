// The game's own boot and game scenes: the framework registry starts its managers from content
// and survives the switch to the game scene.
#include "engine/storage/Storage.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/SessionManager.h"
#include "game/framework/TimeManager.h"
#include "game/framework/VexloSDK.h"
#include "tests/game/framework/FrameworkFixture.h"

using namespace Vexlo::Tech;

TEST(BootContentTest, BootStartsTheFrameworkAndTheGameSceneHasItsRegistry) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Runtime rt;
    rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));  // as the runner does, in memory
    rt.events().CaptureInMemory(true);
    rt.scenes().LoadBuildList();
    rt.scenes().LoadScene(0);
    VexloSDK* sdk = VexloSDK::Existing();
    ASSERT_NE(sdk, nullptr);
    EventManager* events = sdk->GetManager<EventManager>();
    TimeManager* time = sdk->GetManager<TimeManager>();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(time, nullptr);
    EXPECT_NE(sdk->GetManager<SessionManager>(), nullptr);
    EXPECT_NE(sdk->GetManager<DBManager>(), nullptr);

    rt.scenes().LoadScene(1);
    rt.Frame(1.f / 60);
    EXPECT_EQ(VexloSDK::Existing(), sdk);
    ASSERT_NE(BaseGameManager::Instance(), nullptr);

    // Both were initialised: the bus takes listeners and the presets are indexed.
    int heard = 0;
    events->StartListening(Bindings::Events::OnGameStart, [&](const std::any&) { ++heard; });
    events->TriggerEvent(Bindings::Events::OnGameStart);
    EXPECT_EQ(heard, 1);
    time->SlowTime(Bindings::TimeConfig::GoalVisit);
    EXPECT_FLOAT_EQ(rt.time().timeScale, 0.4f);
    time->ResetTime();
}
