/*
 * Registers component and asset types by name during static initialisation, so that objects can
 * later be made from a string. A macro placed in a type's source file defines a static flag whose
 * initialiser hands the singleton a name, the type's type_index and a factory. Creation goes from
 * name to factory, and NameOf goes back from type to name.
 */
#pragma once
// Names of component and asset types, as content files write them, with their factories.
//   ENGINE_COMPONENT(HoopV2)          in HoopV2.cpp
//   ENGINE_ASSET(GameConfig)          in GameConfig.cpp
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class Asset;

class TypeRegistry {
public:
    static TypeRegistry& Get();

    void AddComponent(const std::string& name, std::type_index type,
                      std::function<std::unique_ptr<Component>()> make);
    void AddAsset(const std::string& name, std::type_index type,
                  std::function<std::shared_ptr<Asset>()> make);

    // Both return null when the name was never registered.
    std::unique_ptr<Component> CreateComponent(const std::string& name) const;
    std::shared_ptr<Asset> CreateAsset(const std::string& name) const;
    bool HasComponent(const std::string& name) const { return m_components.count(name) > 0; }
    bool HasAsset(const std::string& name) const { return m_assets.count(name) > 0; }
    // The registered name of a type, or its compiler name when unregistered.
    std::string NameOf(std::type_index type) const;
    std::vector<std::string> ComponentNames() const;

private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>> m_components;
    std::map<std::string, std::function<std::shared_ptr<Asset>()>> m_assets;
    // Shared by components and assets. A type registered under two names keeps the later one here,
    // while both names still create it.
    std::map<std::type_index, std::string> m_names;
};

// The short name of a possibly qualified type name: "Vexlo::Tech::EventManager" -> "EventManager".
std::string ShortTypeName(const char* qualified);

}  // namespace engine

// The extra step lets __COUNTER__ expand to its number first; pasted directly, the word itself
// would end up in the identifier and two registrations in one file would clash.
#define ENGINE_DETAIL_CAT2(a, b) a##b
#define ENGINE_DETAIL_CAT(a, b) ENGINE_DETAIL_CAT2(a, b)

#define ENGINE_COMPONENT_NAMED(Type, Name)                                                 \
    static const bool ENGINE_DETAIL_CAT(g_registered_, __COUNTER__) = [] {                 \
        engine::TypeRegistry::Get().AddComponent(Name, std::type_index(typeid(Type)),      \
                                                 [] { return engine::Component::Create<Type>(); }); \
        return true;                                                                       \
    }();
// Types with the same short name in different namespaces share one key here; the named form can
// keep them apart.
#define ENGINE_COMPONENT(Type) ENGINE_COMPONENT_NAMED(Type, engine::ShortTypeName(#Type))

// The shared_ptr is built from a Type pointer, so it deletes the object as a Type.
#define ENGINE_ASSET_NAMED(Type, Name)                                                                   \
    static const bool ENGINE_DETAIL_CAT(g_registered_asset_, __COUNTER__) = [] {                         \
        engine::TypeRegistry::Get().AddAsset(Name, std::type_index(typeid(Type)),                        \
                                             [] { return std::shared_ptr<engine::Asset>(new Type()); }); \
        return true;                                                                                     \
    }();
#define ENGINE_ASSET(Type) ENGINE_ASSET_NAMED(Type, engine::ShortTypeName(#Type))
