/*
 * Maps type names to factories, and C++ types back to those names. AddComponent and AddAsset fill
 * the maps, and CreateComponent and CreateAsset look a name up and run its factory. Both kinds
 * share one type-to-name map, which NameOf reads.
 */
#include "engine/data/TypeRegistry.h"

#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"

namespace engine {

// Built on the first call, so static initialisers in other source files can register in whatever
// order they run.
TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::AddComponent(const std::string& name, std::type_index type,
                                std::function<std::unique_ptr<Component>()> make) {
    // Only a warning: the later factory replaces the earlier one.
    if (m_components.count(name)) Log::Warn("component type ", name, " registered twice");
    m_components[name] = std::move(make);
    m_names[type] = name;
}

void TypeRegistry::AddAsset(const std::string& name, std::type_index type,
                            std::function<std::shared_ptr<Asset>()> make) {
    m_assets[name] = std::move(make);
    m_names[type] = name;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(const std::string& name) const {
    auto it = m_components.find(name);
    return it == m_components.end() ? nullptr : it->second();
}

std::shared_ptr<Asset> TypeRegistry::CreateAsset(const std::string& name) const {
    auto it = m_assets.find(name);
    return it == m_assets.end() ? nullptr : it->second();
}

std::string TypeRegistry::NameOf(std::type_index type) const {
    auto it = m_names.find(type);
    if (it != m_names.end()) return it->second;
    // Transform gets its plain name here even when nothing registered it.
    if (type == std::type_index(typeid(Transform))) return "Transform";
    return type.name();
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
    std::vector<std::string> out;
    for (const auto& [name, make] : m_components) out.push_back(name);
    return out;
}

std::string ShortTypeName(const char* qualified) {
    const char* last = std::strrchr(qualified, ':');
    return last ? std::string(last + 1) : std::string(qualified);
}

}  // namespace engine
