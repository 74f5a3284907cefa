#pragma once
// Shared pieces of the framework tests: a runtime on the test content with an in-memory event
// log, a call recorder, and small managers that note when the registries start them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/IManager.h"
#include "game/framework/IVexloManager.h"

std::vector<std::string>& Calls();

class FrameworkManagerA : public engine::Component, public Vexlo::Tech::IVexloManager {
public:
    std::string label;
    void Fields(engine::FieldVisitor& f) override;
    void Init() override { Calls().push_back(label + ".Init"); }
};
class DerivedManagerA : public FrameworkManagerA {};
class FrameworkManagerB : public FrameworkManagerA {};

class SceneManagerA : public engine::Component, public Vexlo::Tech::IManager {
public:
    std::string label;
    void Fields(engine::FieldVisitor& f) override;
    void OnAwake() override { Calls().push_back(label + ".OnAwake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
};
class SceneManagerB : public SceneManagerA {};

class RecordingGameManager : public Vexlo::Tech::BaseGameManager {
protected:
    void OnAwake() override { Calls().push_back("GameManager.OnAwake"); }
};

engine::RuntimeOptions TestContentOptions();

struct FrameworkTest : ::testing::Test {
    FrameworkTest() : rt(TestContentOptions()) {}
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        Calls().clear();
        rt.events().CaptureInMemory(true);
        rt.scenes().LoadBuildList("framework/scenes.json");
    }
    // Event log lines of one kind.
    std::vector<std::string> Lines(const std::string& kind);
    // Runs frames of `dt` real seconds until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.f / 60);

    engine::Runtime rt;
};
