/*
 * Asks the scene manager for the active scene on each call and caches nothing, so the answer
 * follows scene loads.
 */
#include "game/presentation/ActiveSceneIndex.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Vexlo::Tech {

int ActiveSceneIndex() {
    const engine::Scene* scene = engine::Runtime::Get().scenes().GetActiveScene();
    return scene ? scene->buildIndex() : -1;
}

}  // namespace Vexlo::Tech
