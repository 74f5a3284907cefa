/*
 * Keeps the object tree consistent while objects are created, switched, moved and destroyed. A
 * parent's child list or a scene's root list owns an attached object through a unique_ptr, while
 * the links back up are raw pointers set by LinkParent. A change of shape stamps a fresh count on
 * the object and its ancestors, so a cached subtree can be found stale. Lifecycle calls are left
 * to the Runtime. Detach stamps the old ancestors before it unlinks, since the parent chain is
 * gone afterwards.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/TemplatePool.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Writes one new count up the parent chain and leaves m_shapeStamp alone, so caches that depend on
// shape stay valid. A null object still uses up a count but stamps nothing.
void NoteUIChange(GameObject* changed) {
    const uint64_t stamp = ++g_uiChanges;
    for (GameObject* g = changed; g; g = g->m_parentObject) g->m_uiStamp = stamp;
}

void GameObject::StampShape() {
    const uint64_t stamp = ++g_uiChanges;
    for (GameObject* g = this; g; g = g->m_parentObject) g->m_uiStamp = g->m_shapeStamp = stamp;
}

GameObject::GameObject(std::string n) : name(std::move(n)) {
    NoteShapeChange();
    auto t = std::make_unique<Transform>();
    m_transform = t.get();
    t->m_gameObject = this;
    m_components.push_back(std::move(t));
}

// Popping from the back destroys the Transform last, since the constructor added it first, so
// m_transform stays valid while the other components go.
GameObject::~GameObject() {
    HierarchyChanged();
    // Children first, then components in reverse order of addition.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

GameObject* GameObject::Create(const std::string& name) {
    Runtime& rt = Runtime::Get();
    Scene* scene = rt.activeScene();
    if (!scene) scene = rt.CreateScene("Untitled", -1), rt.SetActiveScene(scene);
    auto owned = std::make_unique<GameObject>(name);
    GameObject* go = owned.get();
    go->m_scene = scene;
    scene->m_roots.push_back(std::move(owned));
    rt.ActivateTree(go);
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warn("layer ", layer, " is outside 0..31 on ", name);
        return;
    }
    if (m_layer == layer) return;
    NoteShapeChange();
    m_transform->NoteIfWatched();
    m_layer = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->m_parentObject)
        if (!g->m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    NoteShapeChange();
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    const bool now = activeInHierarchy();
    // Only a change of the effective state reaches the Runtime: under an inactive parent, was and
    // now are both false, so just the flag is stored.
    if (m_building || was == now) return;
    Runtime& rt = Runtime::Get();
    if (now) {
        rt.ActivateTree(this);
    } else {
        rt.DeactivateTree(this);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_gameObject = this;
    NoteShapeChange();
    m_components.push_back(std::move(c));
    // The owner link is already set, so Awake can reach its GameObject. Without a current Runtime
    // the component is just stored.
    if (Runtime* rt = Runtime::Current()) {
        rt->Register(raw);
        rt->AwakeAndEnable(raw);
    }
}

Component* GameObject::AddComponent(const std::string& typeName) {
    std::unique_ptr<Component> c = TypeRegistry::Get().CreateComponent(typeName);
    if (!c) return nullptr;
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

// Returns null when no list holds the object. m_scene keeps its old value, and dropping the result
// destroys this object.
std::unique_ptr<GameObject> GameObject::Detach() {
    NoteShapeChange();  // stamped on the parents it leaves
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (m_parentObject) {
        list = &m_parentObject->m_children;
    } else if (m_scene) {
        list = &m_scene->m_roots;
    }
    std::unique_ptr<GameObject> owned;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == this; });
        if (it != list->end()) {
            owned = std::move(*it);
            list->erase(it);
        }
    }
    LinkParent(nullptr);
    return owned;
}

// Updates both back links but no owning list; the caller moves the unique_ptr.
void GameObject::LinkParent(GameObject* parent) {
    m_parentObject = parent;
    m_transform->m_parent = parent ? parent->m_transform : nullptr;
    if (parent) StampShape();  // on the parents it joins
}

GameObject* GameObject::NewBuilding(GameObject* parent, Scene* scene) {
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    go->m_building = true;
    if (parent) {
        go->LinkParent(parent);
        // The parent's scene wins; the scene argument is used, and must not be null, when there is
        // no parent.
        go->m_scene = parent->m_scene;
        parent->m_children.push_back(std::move(owned));
    } else {
        go->m_scene = scene;
        scene->m_roots.push_back(std::move(owned));
    }
    return go;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& c : m_children) c->SetSceneRecursive(scene);
}

void GameObject::DontDestroyOnLoad() {
    if (m_parentObject) {
        Log::Warn("DontDestroyOnLoad works on root objects only (", name, ")");
        return;
    }
    Scene& persistent = Runtime::Get().persistentScene();
    if (m_scene == &persistent) return;
    std::unique_ptr<GameObject> owned = Detach();
    if (!owned) return;
    // Detach left the old scene pointer throughout the subtree.
    SetSceneRecursive(&persistent);
    persistent.m_roots.push_back(std::move(owned));
}

}  // namespace engine
