#pragma once
// The framework registry: a persistent root object whose children are the framework managers.
// The first copy survives every scene load and registers its managers once per run, in
// m_ManagerTransforms order, calling their Init() when m_InitOnAwake is set. It also hosts the
// delayed calls of Helper, so they outlive the scene that asked for them.
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "game/framework/IGameController.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/ManagerRegistration.h"
#include "game/framework/SingletonInstance.h"
#include "game/framework/VexloSDKModuleConfig.h"

namespace Vexlo::Tech {

class VexloSDK : public SingletonInstance<VexloSDK> {
public:
    void Fields(engine::FieldVisitor& f) override;

    template <class T>
    T* GetManager() const {
        return FindManager<T>(m_ManagerDict);
    }
    template <class T>
    bool HasManager() const {
        return GetManager<T>() != nullptr;
    }
    template <class T>
    bool TryGetManager(T*& component) const {
        component = GetManager<T>();
        return component != nullptr;
    }

    // The current level owner cast to T; null before any level was built.
    template <class T>
    T* GetGameController() const {
        return dynamic_cast<T*>(m_Controller.Get());
    }
    IGameController* Controller() const { return m_Controller.Get(); }
    // The controller must be a component (it is held weakly, like every cross-object reference).
    void SetController(IGameController* controller);

    // Calls Init() on every registered framework manager, in order.
    void Init();
    const std::vector<engine::Ref<engine::Transform>>& managerTransforms() const {
        return m_ManagerTransforms;
    }
    // List-keeping tools (see ManagerListTools.h).
    void RefreshManagersList();
    // Adds a manager of the type named in ManagerToAdd, then refreshes the list.
    void AddManager();
    bool AddManagerOfType(const std::string& typeName);
    // Adds the managers every game needs (those not built yet are reported), then refreshes.
    void AddAllNecessaryManagers();
    void LoadConfiguration() {}

    bool isSDKInitialized() const { return m_IsSDKInitialized; }
    const std::vector<engine::Ref<IVexloManager>>& orderedManagers() const { return m_OrderedManagers; }

protected:
    void Setup() override;

private:
    // Where the Bindings names come from; not read at run time.
    engine::AssetRef<VexloSDKModuleConfig> m_VexloSDKConfiguration;
    bool m_InitOnAwake = false;
    std::vector<engine::Ref<engine::Transform>> m_ManagerTransforms;
    bool m_IsSDKInitialized = false;
    std::vector<engine::Ref<IVexloManager>> m_OrderedManagers;
    std::string ManagerToAdd;
    ManagerDict<IVexloManager> m_ManagerDict;
    engine::Ref<IGameController> m_Controller;
};

}  // namespace Vexlo::Tech
