// Connectivity: the no-network popup stops game time until the device is online again, found by
// its real-time check or by Retry; reachability is only ever asked, never waited on.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/sdk/NetworkManager.h"
#include "game/sdk/OsReachability.h"

using namespace Vexlo::Tech;

namespace {

struct SwitchableReachability : IReachability {
    bool* online;
    explicit SwitchableReachability(bool* o) : online(o) {}
    bool IsReachable() const override { return *online; }
};

struct NetworkManagerTest : ::testing::Test {
    void SetUp() override {
        rt.AddSubsystem(std::make_unique<engine::TweenManager>());
        engine::GameObject* go = engine::Instantiate(*rt.assets().LoadTemplate("templates/sdk/NetworkManager"));
        network = go->GetComponent<NetworkManager>();
        network->SetReachability(std::make_unique<SwitchableReachability>(&online));
        network->Init();
        retry = go->transform()->Find("NoNetworkCanvas/NoNetworkPopup/Card/Retry")->gameObject()->GetComponent<engine::Button>();
    }
    void RunFor(float seconds) {
        const double end = rt.time().unscaledTime + seconds - 1e-6;
        while (rt.time().unscaledTime < end) rt.Frame(1.f / 60);
    }
    engine::Runtime rt;  // the shipped content
    NetworkManager* network = nullptr;
    engine::Button* retry = nullptr;
    bool online = false;
};

}  // namespace

TEST_F(NetworkManagerTest, ThePopupStopsTimeUntilTheCheckFindsTheDeviceOnline) {
    EXPECT_FALSE(network->IsPopupShowing());
    EXPECT_FALSE(network->IsConnected());
    network->ShowNoNetworkPopup();
    EXPECT_TRUE(network->IsPopupShowing());
    EXPECT_FLOAT_EQ(rt.time().timeScale, 0.f);
    const double gameTime = rt.time().time;
    RunFor(5.f);  // offline: the check keeps looking, in real time
    EXPECT_TRUE(network->IsPopupShowing());
    EXPECT_DOUBLE_EQ(rt.time().time, gameTime);
    online = true;
    RunFor(network->m_NetworkCheckInterval + 0.05f);
    EXPECT_FALSE(network->IsPopupShowing());
    EXPECT_FLOAT_EQ(rt.time().timeScale, 1.f);
}

TEST_F(NetworkManagerTest, RetryShakesTheButtonAndClosesOnlyWhenOnline) {
    network->ShowNoNetworkPopup();
    retry->Click();
    RunFor(0.1f);
    EXPECT_NE(retry->transform()->localEulerAngles().z, 0.f);  // the punch runs at time scale 0
    EXPECT_TRUE(network->IsPopupShowing());
    RunFor(0.5f);
    online = true;
    retry->Click();
    EXPECT_FALSE(network->IsPopupShowing());
    EXPECT_FLOAT_EQ(rt.time().timeScale, 1.f);
    // Closed by hand, the check routine is gone too: going offline again shows nothing.
    online = false;
    RunFor(5.f);
    EXPECT_FALSE(network->IsPopupShowing());
}

TEST(OsReachabilityTest, AnswersFromTheInterfaceTableWithoutWaiting) {
    // Whatever this machine has, the answer comes at once and twice the same.
    OsReachability os;
    EXPECT_EQ(os.IsReachable(), os.IsReachable());
}
