#include "game/presentation/ScreenManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/transitions/ScreenWipe.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(ScreenManager)

void ScreenManager::Fields(engine::FieldVisitor& f) {
    f("m_WipeScreen", m_WipeScreen);
    f("m_CoverSeconds", m_CoverSeconds, 0.f, 1e6f);
}

void ScreenManager::Init() {
    // The save is committed before every switch by build index. The persistence manager starts
    // before this one, so the hook is made here rather than when it is enabled.
    if (DBManager* db = VexloSDK::Instance()->GetManager<DBManager>())
        m_CommitBeforeSwitch = OnBeforeSwitchScene.Subscribe({db, &DBManager::OnBeforeSwitchScene});
}

void ScreenManager::SwitchScene(int sceneNumber) {
    StepOut();
    if (OnBeforeSwitchScene.HasListeners()) OnBeforeSwitchScene.Invoke();
    StartCoroutine(LoadAfterCover(sceneNumber));
}

void ScreenManager::SwitchScene(const std::string& sceneName) {
    StepOut();
    const int index = engine::Runtime::Get().scenes().BuildIndexOf(sceneName);
    if (index < 0) {
        // The cover stays: a switch to nowhere leaves nothing to uncover onto.
        engine::Log::Error("ScreenManager: no scene named '", sceneName, "' in the build list");
        return;
    }
    StartCoroutine(LoadAfterCover(index));
}

engine::Routine ScreenManager::LoadAfterCover(int buildIndex) {
    co_await engine::WaitForSecondsRealtime{m_CoverSeconds};
    engine::SceneManager& scenes = engine::Runtime::Get().scenes();
    if (buildIndex < 0 || buildIndex >= scenes.sceneCountInBuildSettings()) {
        engine::Log::Error("ScreenManager: scene index ", buildIndex, " is not in the build list (",
                           scenes.sceneCountInBuildSettings(), " scenes); the screen stays covered");
        co_return;
    }
    const std::shared_ptr<engine::AsyncOperation> op = scenes.LoadSceneAsync(buildIndex);
    // Named, not a temporary: g++ 12 destroys a temporary awaitable's captures twice.
    const engine::WaitUntil loaded{[op] { return op->isDone; }};
    co_await loaded;
    if (OnAfterSwitchScene.HasListeners()) OnAfterSwitchScene.Invoke();
    StepIn();
}

void ScreenManager::StepIn() {
    engine::Runtime::Get().events().Write("screen").Str("wipe", "in");
    if (engine::ScreenWipe* wipe = m_WipeScreen.Get()) wipe->Uncover();
}

void ScreenManager::StepOut() {
    engine::Runtime::Get().events().Write("screen").Str("wipe", "out");
    if (engine::ScreenWipe* wipe = m_WipeScreen.Get()) wipe->Cover();
}

}  // namespace Vexlo::Tech
