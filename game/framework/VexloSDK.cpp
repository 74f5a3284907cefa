/*
 * Registers the listed managers when this copy takes the singleton slot, and starts them if
 * configured to. Setup() fills the ordered list and the type index from m_ManagerTransforms; a bad
 * entry ends it before Init(), even for managers already registered. The editing tools change only
 * the children and the transform list, so lookups do not see a manager added after Setup().
 */
#include "game/framework/VexloSDK.h"

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/ManagerListTools.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(VexloSDK)

void VexloSDK::Fields(engine::FieldVisitor& f) {
    f("m_VexloSDKConfiguration", m_VexloSDKConfiguration);
    f("m_InitOnAwake", m_InitOnAwake);
    f("m_ManagerTransforms", m_ManagerTransforms);
    f("ManagerToAdd", ManagerToAdd);
}

void VexloSDK::Setup() {
    if (m_IsSDKInitialized) return;
    // Set before registering, so a stopped registration is not retried and still counts as
    // initialised.
    m_IsSDKInitialized = true;
    if (!RegisterManagers<IVexloManager>(m_ManagerTransforms, m_OrderedManagers, m_ManagerDict,
                                         gameObject()->name))
        return;
    if (m_InitOnAwake) Init();
}

void VexloSDK::SetController(IGameController* controller) {
    // Null skips this check and clears the controller.
    if (controller && !dynamic_cast<engine::Object*>(controller)) {
        engine::Log::Error("VexloSDK.Controller must be a component; ", ShortTypeName(typeid(*controller)),
                           " is not");
        controller = nullptr;
    }
    m_Controller = controller;
}

void VexloSDK::Init() {
    for (const auto& manager : m_OrderedManagers)
        if (IVexloManager* m = manager.Get()) m->Init();
}

// Rebuilds in child order, so a hand-made order in the list is lost.
void VexloSDK::RefreshManagersList() {
    Vexlo::Tech::RefreshManagersList<IVexloManager>(*gameObject(), m_ManagerTransforms);
}

void VexloSDK::AddManager() {
    AddManagerOfType(ManagerToAdd);
    RefreshManagersList();
}

bool VexloSDK::AddManagerOfType(const std::string& typeName) {
    return Vexlo::Tech::AddManagerOfType<IVexloManager>(*gameObject(), typeName);
}

void VexloSDK::AddAllNecessaryManagers() {
    for (const char* type : {"DBManager", "UIManager", "EventManager", "CurrencyManager", "SettingsManager",
                             "HapticManager", "ParticleManager"})
        AddManagerOfType(type);
    RefreshManagersList();
}

}  // namespace Vexlo::Tech
