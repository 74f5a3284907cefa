#include "game/sdk/SplashFade.h"

#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(SplashFade)

void SplashFade::Fields(engine::FieldVisitor& f) {
    f("SPLASH_SCREEN_LOAD_TIME", SPLASH_SCREEN_LOAD_TIME);
}

void SplashFade::Start() {
    StartCoroutine(LoadGameScene());
}

engine::Routine SplashFade::LoadGameScene() {
    co_await engine::WaitForSeconds{SPLASH_SCREEN_LOAD_TIME};
    // At the end of the frame: this routine's own scene is the one that goes.
    engine::Runtime::Get().scenes().LoadSceneAsync(GAME_SCENE);
}

}  // namespace Vexlo::Tech
