#pragma once
// Small courses for the computer racers: a runtime on the game's content, a floor and a long
// hookable ceiling, computer balls from the shipped template, and stepping by game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {
class GameObject;
}
class AIBall;

struct AITest : ::testing::Test {
    AITest();
    void SetUp() override;

    engine::GameObject* Object(const std::string& name, const engine::Vec3& position = engine::Vec3(0.f));
    // A static box on `layer` centred at `center` (a trigger when asked).
    engine::GameObject* Box(const std::string& name, int layer, const engine::Vec3& center,
                            const engine::Vec3& size, bool trigger = false);
    // A floor at y = 0 and a hookable ceiling at y = 9 from z = -10 to `length`, centred on x.
    void Course(float length, float x = 0.f);
    // A computer ball from the shipped template at `position`, paced like a level's defaults.
    AIBall* SpawnAI(const engine::Vec3& position);
    void RunFor(float seconds, float dt = 1.f / 60);
    // The states `ball` entered, in order, from the event log.
    std::vector<std::string> StatesOf(const AIBall& ball);

    engine::Runtime rt;
};
