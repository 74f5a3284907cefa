#pragma once
// A plain splash: after SPLASH_SCREEN_LOAD_TIME seconds of game time it loads the game scene
// directly (no cover, no save commit). For first scenes that start no SDK.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Vexlo::Tech {

class SplashFade : public engine::Component {
public:
    static constexpr int GAME_SCENE = 1;

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;

    float SPLASH_SCREEN_LOAD_TIME = 0.5f;

private:
    engine::Routine LoadGameScene();
};

}  // namespace Vexlo::Tech
