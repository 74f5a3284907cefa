/*
 * Starts the scene's managers in two phases: all are registered first, then the start-up hooks
 * run, so a hook can already look up any registered manager.
 */
#include "game/framework/BaseGameManager.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/ManagerListTools.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(BaseGameManager)

void BaseGameManager::Fields(engine::FieldVisitor& f) {
    f("m_ManagerTransforms", m_ManagerTransforms);
    f("m_IsSDKInitialized", m_IsSDKInitialized);
    f("ManagerToAdd", ManagerToAdd);
}

void BaseGameManager::Awake() {
    // When registration fails, neither this object's OnAwake nor any manager's runs.
    if (!RegisterManagers<IManager>(m_ManagerTransforms, m_OrderedManagers, m_ManagerDict,
                                    gameObject()->name))
        return;
    OnAwake();
    for (const auto& manager : m_OrderedManagers)
        if (IManager* m = manager.Get()) m->OnAwake();
}

void BaseGameManager::RefreshManagersList() {
    Vexlo::Tech::RefreshManagersList<IManager>(*gameObject(), m_ManagerTransforms);
}

// The list is refreshed even if no manager was added, because the result of AddManagerOfType is
// not checked.
void BaseGameManager::AddManager() {
    AddManagerOfType(ManagerToAdd);
    RefreshManagersList();
}

bool BaseGameManager::AddManagerOfType(const std::string& typeName) {
    return Vexlo::Tech::AddManagerOfType<IManager>(*gameObject(), typeName);
}

}  // namespace Vexlo::Tech
