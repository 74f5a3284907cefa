#pragma once
// A named node in a scene: tag, layer, own active flag, a Transform, components and children.
// A GameObject owns its children; roots are owned by their Scene.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
struct PooledBuild;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an empty active object at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject");

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return m_layer; }
    void SetLayer(int layer);
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    GameObject* parent() const { return m_parentObject; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Adds a component; on an active object its Awake and OnEnable run at once.
    template <class T>
    T* AddComponent() {
        auto* c = new T();
        c->m_frameHooks = FrameHooksOf<T>();
        c->m_contactHooks = ContactHooksOf<T>();
        AttachComponent(std::unique_ptr<Component>(c));
        return c;
    }
    // Adds a component by its registered type name; null when the name is unknown.
    Component* AddComponent(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = TagCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = TagCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : m_children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_parentObject)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    // Marks the object as surviving scene loads (moves it to the persistent set; roots only).
    void DontDestroyOnLoad();

    // Grows whenever an object is made, destroyed, moved in the tree, switched on or off or put on
    // another layer, a
    // component is added, removed, enabled or disabled, or a scene comes or goes: a list gathered
    // by walking the hierarchy is stale exactly when this grew since.
    static uint64_t HierarchyVersion() { return s_hierarchyVersion; }
    static void HierarchyChanged() { ++s_hierarchyVersion; }
    // HierarchyChanged for a change on this object (switched on or off, a component added,
    // removed, enabled or disabled, a new place among its siblings): also stamps it on this object
    // and every object above it (shapeStamp, uiStamp).
    void NoteShapeChange() {
        HierarchyChanged();
        StampShape();
    }
    // The UI change count (UIChanges.h) at the last change anywhere in this object's subtree:
    // uiStamp for anything a UI layout reads (a UI setting, a UI Transform's pose, the shape),
    // shapeStamp for the shape alone (objects and components made, removed, moved, switched on or
    // off, put on another layer). A cache of a subtree made at count C is stale when one is past C.
    uint64_t uiStamp() const { return m_uiStamp; }
    uint64_t shapeStamp() const { return m_shapeStamp; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    friend class TemplateBuilder;
    friend class TemplatePool;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : m_components)
            if (auto* t = TagCast<T>(c.get())) out.push_back(t);
        for (const auto& child : m_children) child->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> c);
    // Detaches this object from its parent or scene and returns its ownership.
    std::unique_ptr<GameObject> Detach();
    void SetSceneRecursive(Scene* scene);
    void StampShape();
    friend void NoteUIChange(GameObject* changed);

    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
    // The only way to set the parent link (never write m_parentObject): the transform keeps its
    // parent's transform beside it.
    void LinkParent(GameObject* parent);
    // A new object of a template being built (no lifecycle calls yet): the last child of
    // `parent`, or without one the last root of `scene`.
    static GameObject* NewBuilding(GameObject* parent, Scene* scene);
    GameObject* m_parentObject = nullptr;
    Scene* m_scene = nullptr;
    int m_layer = 0;
    bool m_activeSelf = true;
    uint64_t m_uiStamp = 0;
    uint64_t m_shapeStamp = 0;
    bool m_building = false;                // true while a template is being built: no lifecycle calls yet
    std::unique_ptr<PooledBuild> m_pooled;  // roots of pooled templates: how they were built
    static inline uint64_t s_hierarchyVersion = 0;
};

}  // namespace engine
