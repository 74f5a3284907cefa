#pragma once
// One run of the application on the race test content: a runtime with its stores in `dataDir`
// (in memory when empty), the boot scene with the framework and currency managers, and helpers
// to play the game scene. Header-only so the economy tests share it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/SessionManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/race/CheckpointManager.h"
#include "game/race/LevelManager.h"

inline engine::RuntimeOptions RaceTestOptions(const std::string& dataDir) {
    engine::RuntimeOptions o;
    o.contentDir = TETHERDASH_TEST_CONTENT_DIR;
    o.dataDir = dataDir;
    return o;
}

struct RaceRun {
    explicit RaceRun(const std::string& dataDir = "", const std::string& buildList = "race/scenes.json")
        : rt(RaceTestOptions(dataDir)) {
        engine::Log::SetLevel(engine::LogLevel::Error);
        rt.events().CaptureInMemory(true);
        rt.AddSubsystem(std::make_unique<engine::Storage>(dataDir));
        rt.scenes().LoadBuildList(buildList);
        rt.scenes().LoadScene("Boot");
    }
    // Plays level `number` of the test list: 1 and 4 plain, 2 an AI race, 3 a bonus level.
    void PlayLevel(int number) {
        levels().PostCurrentLevel(number);
        rt.scenes().LoadScene("Game");
        rt.Frame(1.f / 60);
    }
    void RunFor(float seconds, float dt = 1.f / 60) {
        const double end = rt.time().unscaledTime + seconds - 1e-6;
        while (rt.time().unscaledTime < end) rt.Frame(dt);
    }
    void Trigger(Vexlo::Tech::Bindings::Events e) {
        sdk().GetManager<Vexlo::Tech::EventManager>()->TriggerEvent(e);
    }

    Vexlo::Tech::VexloSDK& sdk() const { return *Vexlo::Tech::VexloSDK::Existing(); }
    GameLevelManager& levels() const { return *sdk().GetManager<GameLevelManager>(); }
    CurrencyManager& currency() const { return *sdk().GetManager<CurrencyManager>(); }
    Vexlo::Tech::DBManager& db() const { return *sdk().GetManager<Vexlo::Tech::DBManager>(); }
    Vexlo::Tech::SessionManager& session() const { return *sdk().GetManager<Vexlo::Tech::SessionManager>(); }
    CheckpointManager& checkpoints() const {
        return *Vexlo::Tech::BaseGameManager::Instance()->GetManager<CheckpointManager>();
    }
    LevelManager& level() const {
        return *Vexlo::Tech::BaseGameManager::Instance()->GetManager<LevelManager>();
    }

    // Event log lines of one kind.
    std::vector<std::string> Lines(const std::string& kind) {
        std::vector<std::string> out;
        const std::string needle = "\"kind\":\"" + kind + "\"";
        for (const std::string& line : rt.events().captured())
            if (line.find(needle) != std::string::npos) out.push_back(line);
        return out;
    }

    engine::Runtime rt;
};

// A fresh data folder per test, removed afterwards.
struct RaceDataDirTest : ::testing::Test {
    void SetUp() override {
        dir = (std::filesystem::temp_directory_path() /
               ("tetherdash-race-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};
