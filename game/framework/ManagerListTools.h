#pragma once
// The registries' list-keeping tools (editor and content tools, not the game's run-time flow):
// rebuild the ordered list from the registry's children, list the manager types content can
// name, and add a manager of a named type as a new child.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/TypeName.h"

namespace Vexlo::Tech {

// Every direct child active by its own flag and carrying a manager of interface I, in child order.
template <class I>
void RefreshManagersList(const engine::GameObject& registry,
                         std::vector<engine::Ref<engine::Transform>>& list) {
    list.clear();
    for (const auto& child : registry.children())
        if (child->activeSelf() && child->template GetComponent<I>()) list.emplace_back(child->transform());
}

// The registered component type names that implement I, sorted.
template <class I>
std::vector<std::string> GetFilteredTypeList() {
    std::vector<std::string> out;
    const engine::TypeRegistry& types = engine::TypeRegistry::Get();
    for (const std::string& name : types.ComponentNames()) {
        const std::unique_ptr<engine::Component> probe = types.CreateComponent(name);
        if (dynamic_cast<I*>(probe.get())) out.push_back(name);
    }
    return out;
}

// Adds a child named after `typeName` holding a new manager of that type, unless one already
// exists anywhere under the registry. False (logged) when the name is not a manager of I.
template <class I>
bool AddManagerOfType(engine::GameObject& registry, const std::string& typeName) {
    const std::unique_ptr<engine::Component> probe = engine::TypeRegistry::Get().CreateComponent(typeName);
    if (!dynamic_cast<I*>(probe.get())) {
        engine::Log::Error("'", typeName, "' is not a registered ", ClassName<I>(), " type");
        return false;
    }
    for (engine::Component* c : registry.GetComponentsInChildren<engine::Component>(true))
        if (typeid(*c) == typeid(*probe)) return true;
    engine::GameObject* child = engine::GameObject::Create(typeName);
    child->transform()->SetParent(registry.transform(), false);
    child->AddComponent(typeName);
    return true;
}

}  // namespace Vexlo::Tech
