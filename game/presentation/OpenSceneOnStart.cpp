/*
 * Asks ScreenManager for scene m_SceneNumber when the component starts, or logs an error if there
 * is no such manager. The lookup is made once and not repeated, so the manager must be registered
 * before Start runs.
 */
#include "game/presentation/OpenSceneOnStart.h"

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/ScreenManager.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(OpenSceneOnStart)

void OpenSceneOnStart::Fields(engine::FieldVisitor& f) {
    f("m_SceneNumber", m_SceneNumber);
}

void OpenSceneOnStart::Start() {
    if (ScreenManager* screens = VexloSDK::Instance()->GetManager<ScreenManager>()) {
        screens->SwitchScene(m_SceneNumber);
    } else {
        engine::Log::Error("OpenSceneOnStart: no ScreenManager is registered; scene ", m_SceneNumber,
                           " is not opened");
    }
}

}  // namespace Vexlo::Tech
