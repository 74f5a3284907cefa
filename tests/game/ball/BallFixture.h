#pragma once
// Shared pieces of the ball tests: a runtime on the game's content with physics, input, UI and
// tweens, the framework registry from its real template, the player's ball from its real
// template, static surfaces on chosen layers, scripted fingers and frame stepping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {
class GameObject;
class InputSystem;
}  // namespace engine
class Ball;
class BallHook;

// Where the tests' finger goes down: the lower middle of the screen, inside both joysticks' area.
inline const engine::Vec2 START(360.f, 900.f);

struct BallTest : ::testing::Test {
    BallTest();
    void SetUp() override;

    // The ball rig at `position`, control style B when asked, ready for play when asked.
    Ball* SpawnBall(const engine::Vec3& position = engine::Vec3(0.f, 10.f, 0.f), bool styleB = false,
                    bool ready = true);
    BallHook* Hook() const;
    // A static box of `size` centred at `center` on `layer`, tagged `tag`.
    engine::GameObject* Surface(const engine::Vec3& center, const engine::Vec3& size, int layer,
                                const std::string& tag = "Untagged");
    // An object tree from a JSON template text, built in the active scene.
    engine::GameObject* Build(const std::string& json);

    // Fingers in 720x1280 reference pixels; they take effect at the next frame.
    void Down(const engine::Vec2& p);
    void Move(const engine::Vec2& p);
    void Up();

    // Frames of `dt` real seconds until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.f / 60);
    void Frame(float dt = 1.f / 60) { rt.Frame(dt); }
    // Runs frames until `done` holds or `seconds` have passed; true when it held.
    template <class F>
    bool RunUntil(F done, float seconds, float dt = 1.f / 60) {
        const double end = rt.time().unscaledTime + seconds;
        while (rt.time().unscaledTime < end) {
            rt.Frame(dt);
            if (done()) return true;
        }
        return false;
    }

    // Event log lines of one kind, and those of them that contain `text`.
    std::vector<std::string> Lines(const std::string& kind);
    int Count(const std::string& kind, const std::string& text);
    std::string StateName() const;

    engine::Runtime rt;
    engine::InputSystem* input = nullptr;
    Ball* ball = nullptr;
};
