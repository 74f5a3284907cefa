#pragma once
// The game scene's registry: the root object of the scene, holding the scene managers as child
// objects. Each load of the scene registers them in m_ManagerTransforms order, then runs its own
// OnAwake() and each manager's OnAwake() in that order. GameManager derives from it.
#include <string>
#include <vector>

#include "game/framework/IManager.h"
#include "game/framework/ManagerRegistration.h"
#include "game/framework/SingletonMB.h"

namespace Vexlo::Tech {

class BaseGameManager : public SingletonMB<BaseGameManager> {
public:
    void Awake() final;
    void Fields(engine::FieldVisitor& f) override;

    template <class T>
    T* GetManager() const {
        return FindManager<T>(m_ManagerDict);
    }
    // The first manager in start order that implements interface T (for a lower folder's
    // interface that a manager above it answers), or null.
    template <class T>
    T* GetManagerAs() const {
        for (const engine::Ref<IManager>& manager : m_OrderedManagers)
            if (T* found = dynamic_cast<T*>(manager.Get())) return found;
        return nullptr;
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

    // The bonus aim switches to its own camera (the game root's UseTargetBonus).
    virtual bool UseTargetBonus() const { return false; }

    const std::vector<engine::Ref<engine::Transform>>& managerTransforms() const {
        return m_ManagerTransforms;
    }
    // List-keeping tools (see ManagerListTools.h).
    void RefreshManagersList();
    // Adds a manager of the type named in ManagerToAdd, then refreshes the list.
    void AddManager();
    bool AddManagerOfType(const std::string& typeName);

    // Managers in start order.
    const std::vector<engine::Ref<IManager>>& orderedManagers() const { return m_OrderedManagers; }

protected:
    // The registry's own start-up, before any scene manager's OnAwake().
    virtual void OnAwake() {}

    std::vector<engine::Ref<engine::Transform>> m_ManagerTransforms;
    bool m_IsSDKInitialized = false;
    std::string ManagerToAdd;

private:
    std::vector<engine::Ref<IManager>> m_OrderedManagers;
    ManagerDict<IManager> m_ManagerDict;
};

}  // namespace Vexlo::Tech
