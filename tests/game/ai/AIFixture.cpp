/*
 * Stands up a runtime for computer-ball tests, fills it with box courses and template balls, and
 * reads the results back from the captured event log. The constructor registers subsystems, then
 * SetUp turns on capture and loads the scene list; the helpers work on that shared runtime.
 * SpawnAI gives each ball its own name, and StatesOf relies on that name to pick out one ball's
 * transitions.
 */
#include "tests/game/ai/AIFixture.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "game/ai/AIBall.h"
#include "game/ai/AIController.h"
#include "game/framework/PhysicsLayer.h"
#include "game/levels/HCLevelConfig.h"

AITest::AITest() {
    rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
    rt.AddSubsystem(std::make_unique<engine::Haptics>(false));
}

void AITest::SetUp() {
    engine::Log::SetLevel(engine::LogLevel::Off);
    rt.events().CaptureInMemory(true);
    rt.scenes().LoadBuildList();
}

engine::GameObject* AITest::Object(const std::string& name, const engine::Vec3& position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go;
}

engine::GameObject* AITest::Box(const std::string& name, int layer, const engine::Vec3& center,
                                const engine::Vec3& size, bool trigger) {
    engine::GameObject* go = Object(name, center);
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

void AITest::Course(float length, float x) {
    using Vexlo::Tech::PhysicsLayer;
    // Centre of a box that runs from z = -10 to length: for length 50, mid is 20 and the box is 60
    // long, so it covers -10 to 50.
    const float mid = (length - 10.f) / 2.f;
    Box("Floor", PhysicsLayer::HOOK_ATTACH_LAYER, {x, -0.5f, mid}, {8, 1, length + 10.f})->tag = "Ground";
    Box("Ceiling", PhysicsLayer::HOOK_ATTACH_LAYER, {x, 9.5f, mid}, {8, 1, length + 10.f});
}

AIBall* AITest::SpawnAI(const engine::Vec3& position) {
    engine::GameObject* rig = engine::Instantiate(*rt.assets().LoadTemplate("templates/ai/AIBall"), position,
                                                  engine::QuatIdentity());
    HCLevelConfig defaults;
    rig->GetComponent<AIController>()->ApplyLevel(defaults);
    AIBall* ball = rig->GetComponentInChildren<AIBall>();
    // The counter is static, so numbering goes on across tests in the same process and no two
    // balls share a name.
    static int made = 0;
    ball->gameObject()->name = "AI" + std::to_string(made++);
    return ball;
}

void AITest::RunFor(float seconds, float dt) {
    // The small slack absorbs rounding in the summed frame times, which could otherwise cost one
    // extra frame.
    const double end = rt.time().time + seconds - 1e-6;
    while (rt.time().time < end) rt.Frame(dt);
}

std::vector<std::string> AITest::StatesOf(const AIBall& ball) {
    std::vector<std::string> out;
    // The closing quote is part of the match, so AI1 does not also pick up the lines of AI10.
    const std::string object = "\"object\":\"" + ball.gameObject()->name + "\"";
    for (const std::string& line : rt.events().captured()) {
        if (line.find("\"kind\":\"state\"") == std::string::npos || line.find(object) == std::string::npos)
            continue;
        // Six is the length of the marker searched for, so at lands on the first letter of the
        // state name.
        const size_t at = line.find("\"to\":\"") + 6;
        out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
}
