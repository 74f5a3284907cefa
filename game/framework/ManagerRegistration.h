#pragma once
// The registration step both registries share: managers are taken from an editor-ordered list
// of transforms and indexed by their exact concrete class, so a lookup is one probe and never
// matches a base class or interface.
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/TypeName.h"

namespace Vexlo::Tech {

template <class I>
using ManagerDict = std::unordered_map<std::type_index, engine::Ref<I>>;

// Fills `ordered` and `dict` from `transforms` in list order. A listed entry that is missing,
// carries no manager of interface I, or repeats a class already registered stops registration
// there with an error naming the entry; the managers before it stay registered. Returns false
// when it stopped.
template <class I>
bool RegisterManagers(const std::vector<engine::Ref<engine::Transform>>& transforms,
                      std::vector<engine::Ref<I>>& ordered, ManagerDict<I>& dict,
                      const std::string& registryName) {
    ordered.clear();
    dict.clear();
    for (size_t i = 0; i < transforms.size(); ++i) {
        const std::string entry = registryName + ".m_ManagerTransforms[" + std::to_string(i) + "]";
        engine::Transform* t = transforms[i].Get();
        if (!t) {
            engine::Log::Error(entry, " is empty; registration stopped");
            return false;
        }
        I* manager = t->gameObject()->template GetComponent<I>();
        if (!manager) {
            engine::Log::Error(entry, " ('", t->gameObject()->name, "') has no ", ClassName<I>(),
                               " component; registration stopped");
            return false;
        }
        const std::type_index type(typeid(*manager));
        if (dict.count(type)) {
            engine::Log::Error(entry, " ('", t->gameObject()->name, "') is a second ",
                               ShortTypeName(typeid(*manager)), "; registration stopped");
            return false;
        }
        ordered.emplace_back(manager);
        dict.emplace(type, engine::Ref<I>(manager));
    }
    return true;
}

// The manager registered under exactly T, or null.
template <class T, class I>
T* FindManager(const ManagerDict<I>& dict) {
    auto it = dict.find(std::type_index(typeid(T)));
    return it == dict.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
}

}  // namespace Vexlo::Tech
