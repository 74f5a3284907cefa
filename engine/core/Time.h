#pragma once
// The clocks of a run. Game time is scaled by timeScale; real time is not.
#include <cstdint>

namespace engine {

struct Time {
    double time = 0.0;            // game seconds since start (scaled)
    double unscaledTime = 0.0;    // real seconds since start
    double fixedTime = 0.0;       // game seconds of physics steps taken
    float deltaTime = 0.f;        // this frame's game seconds; the step inside physics steps
    float unscaledDeltaTime = 0.f;
    float fixedDeltaTime = 0.02f; // the physics step, in game seconds
    float timeScale = 1.f;
    float maximumDeltaTime = 0.3333333f;  // a frame never advances game time by more
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = 60;
};

}  // namespace engine
