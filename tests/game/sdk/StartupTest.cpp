// Start-up: the control-style experiment is settled once per install from the remote value, a
// forced treatment wins for the run, the first scene stays its minimum time and waits for the
// SDK; the social SDK's activation and overlay, the analytics file, and the plain splash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "game/framework/ISceneSwitcher.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/VexloSDK.h"
#include "game/sdk/ABTestManager.h"
#include "game/sdk/AnalyticsFileSink.h"
#include "game/sdk/GameSDKInitialize.h"
#include "game/sdk/IPublishingSDK.h"
#include "game/sdk/ISocialSDK.h"
#include "game/sdk/PublisherSDKInitialize.h"
#include "game/sdk/SplashFade.h"

namespace fs = std::filesystem;
using namespace Vexlo::Tech;

// A scene switcher that only notes the switches asked of it.
class RecordingSwitcher : public engine::Component, public IVexloManager, public ISceneSwitcher {
public:
    void Init() override {}
    void SwitchScene(int sceneNumber) override { switches.push_back(sceneNumber); }
    std::vector<int> switches;
};
// The template in Launch names this component by a string, so the type has to be registered under
// that name.
ENGINE_COMPONENT(RecordingSwitcher)

namespace {

// Readiness takes two steps, as with a real asynchronous SDK: Initialize marks it pending and the
// next Update tells the listeners. A test can hold it back with readyAtStart and set readyPending
// itself later.
struct FakePublishingSDK : IPublishingSDK {
    std::string remoteControlStyle;  // empty: the key is absent
    bool readyAtStart = true;
    std::vector<std::function<void()>> listeners;
    bool started = false;
    bool readyPending = false;
    void AddReadyListener(std::function<void()> l) override { listeners.push_back(std::move(l)); }
    void Initialize() override { started = true, readyPending = readyAtStart; }
    void Update() override {
        if (!readyPending) return;
        // Cleared before the listeners run, so they hear of readiness once even if one of them
        // leads back into Update.
        readyPending = false;
        for (auto& l : listeners) l();
    }
    std::string GetRemoteConfigValue(const std::string& key, const std::string& def) const override {
        // The && binds tighter than the ?:, so any other key, or an empty value for this one,
        // returns the caller's default.
        return key == "ControlStyle" && !remoteControlStyle.empty() ? remoteControlStyle : def;
    }
};

// Init finishes at once: done(true) runs inside the call, before Init returns. The hide callback
// is kept for the test to play the overlay opening and closing.
struct FakeSocialSDK : ISocialSDK {
    std::function<void(bool)> hide;
    bool IsInitialized() const override { return false; }
    void Init(std::function<void(bool)> done, std::function<void(bool)> onHide) override {
        // Stored before done runs, so the callback is already in place for anything done sets off.
        hide = std::move(onHide);
        done(true);
    }
    void ActivateApp() override { ++activations; }
    int activations = 0;
};

// One launch of the game on a data folder: a framework registry with the A/B test manager and a
// recording scene switcher, then the start-up component.
struct Launch {
    explicit Launch(const fs::path& dataDir, const std::vector<std::pair<std::string, std::string>>& forced = {})
        : rt([&] {
              engine::RuntimeOptions o;
              o.dataDir = dataDir.string();
              return o;
          }()) {
        rt.events().CaptureInMemory(true);
        // Storage works on the same folder as the runtime, so two launches on one folder share
        // what the first one saved.
        auto* storage = rt.AddSubsystem(std::make_unique<engine::Storage>(dataDir.string()));
        // Has to come before the template below: its VexloSDK initialises the managers on awake,
        // and a treatment forced after that would be too late for them.
        for (const auto& [experiment, treatment] : forced) ABTestManager::ForceForRun(storage->session(), experiment, treatment);
        // The manager names in m_ManagerTransforms match the child objects, which carry the actual
        // components.
        const engine::Template sdkTemplate("test/sdk.json", nlohmann::json::parse(R"({
            "name": "VexloSDK", "components": [{"type": "VexloSDK", "m_InitOnAwake": true,
                "m_ManagerTransforms": ["ABTestManager", "Switcher"]}],
            "children": [{"name": "ABTestManager", "components": [{"type": "ABTestManager"}]},
                         {"name": "Switcher", "components": [{"type": "RecordingSwitcher"}]}]})"));
        engine::Instantiate(sdkTemplate);
    }
    // The component takes ownership of the SDK; the launch keeps a plain pointer, usable while
    // that component lives, so that a test can still steer it.
    PublisherSDKInitialize* Start(std::unique_ptr<FakePublishingSDK> sdk, float transitionTime = 1.f) {
        // Taken before the move further down, which leaves the parameter null. The parameter hides
        // the member, hence this->.
        this->sdk = sdk.get();
        engine::GameObject* go = engine::GameObject::Create("PublisherSDKInitialize");
        // Inactive while it is being set up, so the start-up code runs at SetActive(true) with the
        // transition time and the SDK already in place.
        go->SetActive(false);
        auto* init = go->AddComponent<PublisherSDKInitialize>();
        init->m_TransitionTime = transitionTime;
        init->SetSDK(std::move(sdk));
        go->SetActive(true);
        return init;
    }
    void RunFor(float seconds) {
        // The small margin absorbs rounding in the summed frame times: 0.1 s is meant to be six
        // frames of 1/60, not a seventh because the sum fell just short.
        const double end = rt.time().unscaledTime + seconds - 1e-6;
        while (rt.time().unscaledTime < end) rt.Frame(1.f / 60);
    }
    // Goes through the global registry, so a test must let one Launch end before it builds the
    // next.
    ABTestManager& abTests() { return *VexloSDK::Existing()->GetManager<ABTestManager>(); }
    std::vector<int>& switches() { return VexloSDK::Existing()->GetManager<RecordingSwitcher>()->switches; }
    std::vector<std::string> Dimensions() {
        std::vector<std::string> out;
        for (const std::string& line : rt.events().captured())
            if (line.find("\"name\":\"custom_dimension\"") != std::string::npos) out.push_back(line);
        return out;
    }
    // Reads the value saved for the install, which can differ from the treatment being played: a
    // forced run plays T1 while "0" stays stored.
    std::string Stored() {
        return rt.GetSubsystem<engine::Storage>()->prefs().GetString(PublisherSDKInitialize::CONTROL_STYLE_PREFS_KEY);
    }

    engine::Runtime rt;
    // Not owned, and null until Start.
    FakePublishingSDK* sdk = nullptr;
};

std::unique_ptr<FakePublishingSDK> Remote(const std::string& controlStyle) {
    auto sdk = std::make_unique<FakePublishingSDK>();
    sdk->remoteControlStyle = controlStyle;
    return sdk;
}

struct StartupTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Error);
        // The name has no test name in it, so the tests of one process share the folder and rely
        // on the clearing here and in TearDown.
        dir = fs::temp_directory_path() / ("td_startup_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Log::SetLevel(engine::LogLevel::Warning);
    }
    fs::path dir;
};

}  // namespace

TEST_F(StartupTest, TheFirstRemoteValueIsKeptForGoodAndOnlyItSetsTheDimension) {
    struct Case {
        const char* remote;
        const char* stored;
        Treatment treatment;
        const char* dimension;
    };
    const Case cases[] = {
        {"1", "1", Treatment::T1, "ControlStyle_T1"},
        {"0", "0", Treatment::C, "ControlStyle_C"},
        {"2", "2", Treatment::C, "ControlStyle_C"},  // stored as it came, played as the control
        {"", "0", Treatment::C, "ControlStyle_C"},   // no remote value: the original control
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        // Each case is a fresh install. The folder itself is gone too and is not made again here,
        // so the launch starts without one.
        fs::remove_all(dir);
        {
            // The inner block ends this launch before the next opens the same folder, so the later
            // one works from what was saved, not from live state.
            Launch first(dir);
            first.Start(Remote(c.remote));
            // Six frames, enough for the fake's first Update to report ready and the value to be
            // settled.
            first.RunFor(0.1f);
            EXPECT_EQ(first.Stored(), c.stored);
            EXPECT_EQ(first.abTests().ABTest2(), c.treatment);
            ASSERT_EQ(first.Dimensions().size(), 1u);
            EXPECT_NE(first.Dimensions()[0].find(c.dimension), std::string::npos);
        }
        // A later launch with another remote value keeps the first one and sets no dimension.
        Launch later(dir);
        // Picks a value that would change the treatment if it were taken: "1" is followed by "0",
        // all others by "1". Wrapping in std::string compares the text instead of two pointers.
        later.Start(Remote(c.remote == std::string("1") ? "0" : "1"));
        later.RunFor(0.1f);
        EXPECT_EQ(later.Stored(), c.stored);
        EXPECT_EQ(later.abTests().ABTest2(), c.treatment);
        EXPECT_TRUE(later.Dimensions().empty());
    }
}

TEST_F(StartupTest, AForcedTreatmentWinsForTheRunAndUnknownNamesAreIgnored) {
    {
        // The forced T1 and the remote "0" disagree on purpose, so the result shows which of them
        // wins.
        Launch run(dir, {{"ABTest2", "T1"}});
        run.Start(Remote("0"));
        run.RunFor(0.1f);
        EXPECT_EQ(run.abTests().ABTest2(), Treatment::T1);
        EXPECT_EQ(run.abTests().GetOverrideForABTest("ABTest2"), 1);
        EXPECT_EQ(run.Stored(), "0");  // the install's own value is untouched
    }
    // SetUp lets just errors through, and the two messages checked below are warnings.
    engine::Log::SetLevel(engine::LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    // The first name is an unknown experiment, the second an unknown treatment of a known one.
    // Both are handled in the constructor, so the capture can end right after it.
    Launch run(dir, {{"ABTest9", "T1"}, {"ABTest2", "T7"}});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no experiment 'ABTest9'"), std::string::npos) << err;
    EXPECT_NE(err.find("'T7' is not a treatment of ABTest2"), std::string::npos) << err;
    run.Start(Remote("1"));
    run.RunFor(0.1f);
    EXPECT_EQ(run.abTests().ABTest2(), Treatment::C);  // the stored "0" of the first launch
    // -1 means that no override is set, where the valid one above gave 1.
    EXPECT_EQ(run.abTests().GetOverrideForABTest("ABTest2"), -1);
}

TEST_F(StartupTest, TheFirstSceneStaysItsMinimumTimeAndWaitsForTheSDK) {
    {
        Launch run(dir);
        run.Start(Remote("0"), 1.f);
        // 57 frames, just short of the minimum. The next 0.1 s brings the total to 1.05 s and so
        // past it.
        run.RunFor(0.95f);
        EXPECT_TRUE(run.switches().empty());
        run.RunFor(0.1f);
        EXPECT_EQ(run.switches(), std::vector<int>{1});
        run.RunFor(2.f);
        // Two more seconds show that the switch is asked for once, not again at every later frame.
        EXPECT_EQ(run.switches().size(), 1u);
    }
    {
        // Ready late: at most a second more, and here none, since the minimum has passed.
        Launch run(dir);
        auto sdk = Remote("0");
        // Initialize copies this flag, so it must be set before Start for the SDK to stay silent.
        sdk->readyAtStart = false;
        run.Start(std::move(sdk), 1.f);
        run.RunFor(3.f);
        EXPECT_TRUE(run.switches().empty());  // never ready: the first scene stays
        // Plays the late answer: the next Update tells the listeners, and three frames are enough
        // for the switch.
        run.sdk->readyPending = true;
        run.RunFor(0.05f);
        EXPECT_EQ(run.switches(), std::vector<int>{1});
    }
    {
        // A long minimum still waits at most a second after the SDK is ready.
        Launch run(dir);
        run.Start(Remote("0"), 5.f);
        // The SDK is ready almost at once, so the switch is due after about 1 s and not after 5.
        // The checks at roughly 0.98 s and 1.08 s enclose that moment.
        run.RunFor(0.98f);
        EXPECT_TRUE(run.switches().empty());
        run.RunFor(0.1f);
        EXPECT_EQ(run.switches(), std::vector<int>{1});
    }
}

TEST_F(StartupTest, TheSocialSDKActivatesTheAppAndItsOverlayStopsGameTime) {
    engine::RuntimeOptions o;
    o.dataDir = dir.string();
    engine::Runtime rt(o);
    rt.events().CaptureInMemory(true);
    engine::GameObject* go = engine::GameObject::Create("GameSDKInitialize");
    go->SetActive(false);
    auto* init = go->AddComponent<GameSDKInitialize>();
    auto social = std::make_unique<FakeSocialSDK>();
    // Taken before the move hands the object to the component.
    FakeSocialSDK* fake = social.get();
    init->SetSocialSDK(std::move(social));
    go->SetActive(true);
    // Counted before any frame has run, because the fake reports success inside Init.
    EXPECT_EQ(fake->activations, 1);
    // The argument tells whether the game is shown: false stops time and true starts it again,
    // both within the call.
    fake->hide(false);
    EXPECT_FLOAT_EQ(rt.time().timeScale, 0.f);
    fake->hide(true);
    EXPECT_FLOAT_EQ(rt.time().timeScale, 1.f);
    EXPECT_FALSE(fs::exists(dir / AnalyticsFileSink::FILE_NAME));  // analytics start at the first frame
    rt.Frame(1.f / 60);
    EXPECT_TRUE(fs::exists(dir / AnalyticsFileSink::FILE_NAME));
}

TEST(SplashFadeTest, TheGameSceneLoadsAfterTheSplashTime) {
    engine::RuntimeOptions o;
    o.contentDir = TETHERDASH_TEST_CONTENT_DIR;
    engine::Runtime rt(o);
    // Both entries load the same empty content, so the build index is what tells the scenes apart.
    rt.scenes().SetBuildList({{"First", "framework/empty.json"}, {"Game", "framework/empty.json"}});
    rt.scenes().LoadScene(0);
    engine::GameObject::Create("Splash")->AddComponent<SplashFade>()->SPLASH_SCREEN_LOAD_TIME = 0.5f;
    // 28 frames are about 0.467 s, before the 0.5 s mark. Four more make about 0.533 s, so the
    // mark has two frames of room on either side.
    for (int i = 0; i < 28; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(rt.scenes().GetActiveScene()->buildIndex(), 0);
    for (int i = 0; i < 4; ++i) rt.Frame(1.f / 60);
    EXPECT_EQ(rt.scenes().GetActiveScene()->buildIndex(), 1);
}
