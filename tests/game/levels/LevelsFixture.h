#pragma once
// Shared pieces of the level tests: a runtime on the test content (optionally with stores in a
// data folder), the boot scene with the level managers, and small recorders for the build hooks
// and palette values.
#include "engine/core/Log.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/IMaterialPropertySink.h"
#include "game/levels/IRocketLevelHelper.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/levels/PaletteManager.h"

engine::RuntimeOptions LevelTestOptions(const std::string& dataDir = "");

// A rocket helper the tests switch on and off.
class FakeRocketLevelHelper : public engine::Component, public IRocketLevelHelper {
public:
    void OnSceneLoaded(int currentLevelNumber) override { seenLevel = currentLevelNumber; }
    bool IsRocketLevelEligible() const override { return eligible; }
    bool IsExitingFromRocketLevel() const override { return false; }
    std::shared_ptr<HCLevelConfig> CurrentLevelConfig() const override { return level; }
    void CompleteLevel(bool success) override { outcomes.push_back(success); }

    bool eligible = false;
    int seenLevel = 0;
    std::shared_ptr<HCLevelConfig> level;
    std::vector<bool> outcomes;
};

struct RecordingSink : IMaterialPropertySink {
    void SetColor(const std::string& m, const std::string& p, const engine::Vec4& c) override;
    void SetFloat(const std::string& m, const std::string& p, float v) override;
    void SetTexture(const std::string& m, const std::string& p, const std::string& t) override;
    void SetFog(const engine::Vec4& c, float d) override;
    void SetAmbientLight(const engine::Vec4& c) override;
    void SetSkybox(const std::string& m) override;
    std::vector<std::string> calls;
};

// Restores the build hooks a test replaced.
struct HooksGuard {
    HooksGuard() : saved(LevelBuildHooks::Get()) {}
    ~HooksGuard() { LevelBuildHooks::Get() = saved; }
    LevelBuildHooks saved;
};

// One run of the application: a runtime with its stores on `dataDir` (in memory when empty),
// the test build list, and the boot scene loaded.
struct AppRun {
    explicit AppRun(const std::string& dataDir = "", const std::string& boot = "Boot",
                    engine::LogLevel logLevel = engine::LogLevel::Error);
    GameLevelManager& levels() const;
    PaletteManager& palettes() const;
    FakeRocketLevelHelper& rocket() const;
    // Event log lines of one kind.
    std::vector<std::string> Lines(const std::string& kind) const;
    engine::Runtime rt;
};

// A fresh data folder per test, removed afterwards.
struct DataDirTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    std::string dir;
};

// The message of the content error `fn` throws, or "" when it throws none.
template <class Fn>
std::string ContentErrorOf(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}
