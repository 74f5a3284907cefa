#pragma once
// Small scenes for the practice tests: a runtime on the game's content with the framework
// registry booted, the practice manager wired to a few goal markers, and stepping by game time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {
class GameObject;
}
class BonusLevelManager;
class HCLevelConfig;

struct PracticeTest : ::testing::Test {
    PracticeTest();
    void SetUp() override;

    engine::GameObject* Object(const std::string& name, const engine::Vec3& position = engine::Vec3(0.f));
    // An instance of a content template ("templates/practice/PracticeTarget").
    engine::GameObject* Spawn(const std::string& templatePath, const engine::Vec3& position = engine::Vec3(0.f));
    // A practice manager with `markers` goal markers, started as the game root starts it.
    BonusLevelManager* MakeManager(int markers);
    // Makes `config` the current level and raises OnLevelLoaded.
    void LoadLevel(std::shared_ptr<HCLevelConfig> config);
    static std::shared_ptr<HCLevelConfig> PracticeLevel(int goals);
    void RaiseGoal();
    void RunFor(float seconds, float dt = 1.f / 60);
    std::vector<std::string> Lines(const std::string& kind);

    engine::Runtime rt;
};
