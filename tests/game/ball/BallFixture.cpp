/*
 * Drives a ball rig with scripted touches and frames, and reads the outcome from the captured
 * event log. The constructor keeps the input system that Down, Move and Up feed; SetUp then starts
 * capture, loads the scene list and builds the framework object before a ball is spawned.
 * SpawnBall stores the ball that Hook and StateName read, so a second spawn redirects them but
 * does not destroy the earlier rig.
 */
#include "tests/game/ball/BallFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/framework/TypeName.h"
#include "game/framework/VexloSDK.h"
#include "tests/support/GameRuntime.h"

BallTest::BallTest() {
    input = AddGameSubsystems(rt);
}

void BallTest::SetUp() {
    engine::Log::SetLevel(engine::LogLevel::Off);
    rt.events().CaptureInMemory(true);
    rt.scenes().LoadBuildList();
    engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
}

Ball* BallTest::SpawnBall(const engine::Vec3& position, bool styleB, bool ready) {
    engine::GameObject* rig = engine::Instantiate(*rt.assets().LoadTemplate("templates/ball/Ball"));
    ball = rig->GetComponentInChildren<Ball>();
    ball->transform()->SetPosition(position);
    ball->ApplyControlStyle(styleB);
    // One frame runs with the position and control style already set, before the ball is marked
    // ready. With ready false the ball stays without a state.
    Frame();
    if (ready) ball->MarkReadyForGame();
    return ball;
}

BallHook* BallTest::Hook() const {
    return ball ? ball->BallHook.Get() : nullptr;
}

engine::GameObject* BallTest::Surface(const engine::Vec3& center, const engine::Vec3& size, int layer,
                                      const std::string& tag) {
    // The extra braces around the component make a JSON array holding one object; without them the
    // two pairs would become the object itself.
    nlohmann::json node = {{"name", "Surface"},
                           {"tag", tag},
                           {"layer", layer},
                           {"position", {center.x, center.y, center.z}},
                           {"components", {{{"type", "BoxCollider"}, {"m_Size", {size.x, size.y, size.z}}}}}};
    const engine::Template t("test/surface.json", node);
    return engine::Instantiate(t);
}

engine::GameObject* BallTest::Build(const std::string& json) {
    const engine::Template t("test/inline.json", nlohmann::json::parse(json));
    return engine::Instantiate(t);
}

void BallTest::Down(const engine::Vec2& p) {
    input->PointerDown(engine::InputSystem::CODE_SOURCE, p);
}
void BallTest::Move(const engine::Vec2& p) {
    input->PointerMove(engine::InputSystem::CODE_SOURCE, p);
}
void BallTest::Up() {
    input->PointerUp(engine::InputSystem::CODE_SOURCE);
}

void BallTest::RunFor(float seconds, float dt) {
    // Counts unscaled time because aiming slows the game clock to 0.4; on scaled time a wait
    // during an aim would take two and a half times as many frames.
    const double end = rt.time().unscaledTime + seconds - 1e-6;
    while (rt.time().unscaledTime < end) rt.Frame(dt);
}

std::vector<std::string> BallTest::Lines(const std::string& kind) {
    std::vector<std::string> out;
    // Matches the quoted value in full, so a kind that merely begins with the same letters is not
    // included.
    const std::string needle = "\"kind\":\"" + kind + "\"";
    for (const std::string& line : rt.events().captured())
        if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
}

int BallTest::Count(const std::string& kind, const std::string& text) {
    int n = 0;
    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    for (const std::string& line : Lines(kind)) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::string BallTest::StateName() const {
    // A ball not yet marked ready has no state, so the empty value needs its own name.
    const auto state = ball->CurrentState();
    return state ? Vexlo::Tech::ShortTypeName(*state) : std::string("none");
}
