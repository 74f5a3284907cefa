/*
 * Gives track tests a runtime, ways to put objects into it, a clock to step and a log to read. The
 * constructor adds storage and haptics; SetUp then turns on event capture and loads the build
 * list, so a derived fixture adds its subsystems in its own constructor and calls this SetUp
 * before loading scenes. What a test builds acts while RunFor steps frames, and Lines picks the
 * resulting events by kind.
 */
#include "tests/game/track/TrackFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"

ENGINE_COMPONENT(FakeBall)
ENGINE_COMPONENT(RecordingObstacle)

void RecordingObstacle::Add(const char* call) {
    // An obstacle without a log stays silent, so `log` is set only where calls matter.
    if (log) log->push_back(gameObject()->name + "." + call);
}

TrackTest::TrackTest() {
    rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
    rt.AddSubsystem(std::make_unique<engine::Haptics>(false));
}

void TrackTest::SetUp() {
    engine::Log::SetLevel(engine::LogLevel::Off);
    rt.events().CaptureInMemory(true);
    rt.scenes().LoadBuildList();
}

engine::GameObject* TrackTest::Object(const std::string& name, const engine::Vec3& position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go;
}

FakeBall* TrackTest::MakeBall(const engine::Vec3& position, bool player) {
    FakeBall* ball = Object(player ? "Player" : "AI", position)->AddComponent<FakeBall>();
    ball->player = player;
    return ball;
}

engine::GameObject* TrackTest::Build(const std::string& json) {
    const engine::Template t("test/inline.json", nlohmann::json::parse(json));
    return engine::Instantiate(t);
}

engine::GameObject* TrackTest::Spawn(const std::string& templatePath, const engine::Vec3& position) {
    return engine::Instantiate(*rt.assets().LoadTemplate(templatePath), position, engine::QuatIdentity());
}

void TrackTest::BootFramework() {
    engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
}

void TrackTest::RunFor(float seconds, float dt) {
    // The small margin absorbs rounding: 60 steps of 1/60 may add up to just under 1, and without
    // it a 61st frame would run.
    const double end = rt.time().time + seconds - 1e-6;
    while (rt.time().time < end) rt.Frame(dt);
}

std::vector<std::string> TrackTest::Lines(const std::string& kind) {
    std::vector<std::string> out;
    // The closing quote keeps "coin" from matching a longer kind. The text has no space after the
    // colon, so it relies on events being written compactly.
    const std::string needle = "\"kind\":\"" + kind + "\"";
    for (const std::string& line : rt.events().captured())
        if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
}
