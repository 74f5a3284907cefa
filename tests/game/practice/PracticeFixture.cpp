/*
 * Builds small practice scenes in code and drives them through framework events. SetUp boots the
 * registry, and LoadLevel and RaiseGoal look up their managers there, so they work only after it.
 * A test makes its practice manager first, then loads a level and raises goals, because the events
 * act on listeners that are already in place.
 */
#include "tests/game/practice/PracticeFixture.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"
#include "game/practice/BonusLevelManager.h"
#include "game/practice/PracticeGoalUI.h"

using Vexlo::Tech::Bindings;

PracticeTest::PracticeTest() {
    rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
    rt.AddSubsystem(std::make_unique<engine::Haptics>(false));
}

void PracticeTest::SetUp() {
    engine::Log::SetLevel(engine::LogLevel::Off);
    rt.events().CaptureInMemory(true);
    rt.scenes().LoadBuildList();
    engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
}

engine::GameObject* PracticeTest::Object(const std::string& name, const engine::Vec3& position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go;
}

engine::GameObject* PracticeTest::Spawn(const std::string& templatePath, const engine::Vec3& position) {
    return engine::Instantiate(*rt.assets().LoadTemplate(templatePath), position, engine::QuatIdentity());
}

// Wires a manager by hand: each marker carries a tick as its child, and both start inactive, so a
// marker or tick found active later was switched on by the manager.
BonusLevelManager* PracticeTest::MakeManager(int markers) {
    auto* manager = Object("BonusLevelManager")->AddComponent<BonusLevelManager>();
    for (int i = 0; i < markers; ++i) {
        engine::GameObject* marker = Object("Goal" + std::to_string(i));
        engine::GameObject* tick = Object("Tick");
        tick->transform()->SetParent(marker->transform());
        tick->SetActive(false);
        marker->SetActive(false);
        auto* ui = marker->AddComponent<PracticeGoalUI>();
        ui->m_Tick = tick;
        manager->m_InLevelPracticeGoalUIs.emplace_back(ui);
    }
    // OnAwake is called directly, and only after the list is filled, so the manager starts with
    // all its markers in place.
    manager->OnAwake();
    return manager;
}

// A config made in memory with only the practice fields set. Tests that need a race level switch
// IsPracticeLevel off before loading it.
std::shared_ptr<HCLevelConfig> PracticeTest::PracticeLevel(int goals) {
    auto config = std::make_shared<HCLevelConfig>();
    config->IsPracticeLevel = true;
    config->NumberOfInteractionInLevel = goals;
    config->PracticeLevelText = "Smash them all";
    return config;
}

void PracticeTest::LoadLevel(std::shared_ptr<HCLevelConfig> config) {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    // The config is set before the event is raised, so a listener that asks for the current level
    // gets the new one.
    sdk->GetManager<GameLevelManager>()->SetCurrentLevelConfig(std::move(config));
    sdk->GetManager<Vexlo::Tech::EventManager>()->TriggerEvent(Bindings::Events::OnLevelLoaded);
}

void PracticeTest::RaiseGoal() {
    Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::EventManager>()->TriggerEvent(
        Bindings::Events::OnGoalComplete);
}

void PracticeTest::RunFor(float seconds, float dt) {
    // Counts scaled game time, so slow motion takes more frames: at half speed one second needs
    // 120 frames of 1/60 instead of 60. Game time has to be moving, or the loop does not end.
    const double end = rt.time().time + seconds - 1e-6;
    while (rt.time().time < end) rt.Frame(dt);
}

std::vector<std::string> PracticeTest::Lines(const std::string& kind) {
    std::vector<std::string> out;
    // Looks for the quoted pair, so a kind has to match as a whole.
    const std::string needle = "\"kind\":\"" + kind + "\"";
    for (const std::string& line : rt.events().captured())
        if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
}
