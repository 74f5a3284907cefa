#pragma once
// Shared pieces of the merge screen, stats and ball display tests: a runtime on the game's
// content with the UI, an in-memory event log, the framework registry (delayed calls run on it),
// templates by content path and frame stepping by real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {
class GameObject;
class InputSystem;
class UISystem;
}  // namespace engine

struct MergeScreenTest : ::testing::Test {
    MergeScreenTest();
    void SetUp() override;

    // A content template built in the active scene.
    engine::GameObject* Build(const std::string& templatePath);
    // Event log lines of one kind.
    std::vector<std::string> Lines(const std::string& kind);
    // Runs frames of `dt` real seconds until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.f / 60);

    engine::Runtime rt;
    engine::InputSystem* input = nullptr;
    engine::UISystem* ui = nullptr;
};
