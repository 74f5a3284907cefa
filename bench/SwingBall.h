#pragma once
// Whole-level frame benches share one way of playing: the shipped ball readied on the level and
// slung at the hook beams by a player's drags until its hook holds, then left swinging on its
// rope, with the subsystems a level frame runs (AddGameSubsystems).
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "tests/support/GameRuntime.h"

namespace bench_support {

struct Swing {
    engine::Rigidbody* body = nullptr;
    bool attached = false;  // whether the hook holds (reported beside the timings)
};

inline Swing SwingBall(engine::Runtime& rt, float frame) {
    engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
    engine::GameObject* rig = engine::Instantiate(*rt.assets().LoadTemplate("templates/ball/Ball"));
    Ball* ball = rig->GetComponentInChildren<Ball>();
    ball->transform()->SetPosition(engine::Vec3(0.f, 5.f, 0.f));
    rt.Frame(frame);
    ball->MarkReadyForGame();
    std::string script;
    for (int shot = 0; shot < 8; ++shot) {
        const float t = 0.5f + 1.2f * static_cast<float>(shot);
        script += std::to_string(t) + " down 360 900\n" + std::to_string(t + 0.05f) + " move 330 940\n" +
                  std::to_string(t + 0.15f) + " move 300 980\n" + std::to_string(t + 0.3f) + " up\n";
    }
    rt.GetSubsystem<engine::InputSystem>()->SetScript(engine::InputScript::Parse(script, "swing.txt"));
    rt.events().CaptureInMemory(true);
    auto attached = [&] {
        for (const std::string& line : rt.events().captured())
            if (line.find("\"kind\":\"hook\",\"result\":\"attach\"") != std::string::npos) return true;
        return false;
    };
    while (!attached() && rt.time().time < 12.0) rt.Frame(frame);
    Swing swing{ball->BallRB.Get(), attached()};
    rt.GetSubsystem<engine::InputSystem>()->SetScript(engine::InputScript::Parse("", "none.txt"));
    rt.events().CaptureInMemory(false);
    return swing;
}

}  // namespace bench_support
