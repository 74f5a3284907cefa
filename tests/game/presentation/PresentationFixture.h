#pragma once
// Shared pieces of the presentation tests: a runtime on the game's content with an in-memory
// event log and stores, the framework registry built from its real template, object trees from
// inline JSON, and frame stepping by real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/framework/VexloSDK.h"

namespace engine {
class GameObject;
}

// A fresh, empty data folder named after the running test.
std::string TestDataDir();

struct PresentationTest : ::testing::Test {
    // dataDir empty: the stores stay in memory.
    explicit PresentationTest(const std::string& dataDir = {});
    void SetUp() override;

    // The framework registry with every framework manager, started as the boot scene starts it.
    Vexlo::Tech::VexloSDK* BootFramework();
    template <class T>
    T* Manager() {
        return Vexlo::Tech::VexloSDK::Instance()->GetManager<T>();
    }
    // An object tree from a JSON template text, built in the active scene.
    engine::GameObject* Build(const std::string& json);

    // Event log lines of one kind.
    std::vector<std::string> Lines(const std::string& kind);
    // Runs frames of `dt` real seconds until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.f / 60);

    engine::Runtime rt;
};
