#include "engine/data/TemplatePool.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"

namespace engine {

namespace {

void ListTree(GameObject& go, std::vector<Object*>& objects, std::vector<PooledBuild::Node>& nodes) {
    objects.push_back(&go);
    const Transform* t = go.transform();
    nodes.push_back({&go, go.name, go.tag, go.layer(), go.activeSelf(), t->localPosition(), t->localRotation(),
                     t->localScale()});
    for (const auto& c : go.components()) objects.push_back(c.get());
    for (const auto& child : go.children()) ListTree(*child, objects, nodes);
}

// True when the tree below `go` is still the one listed from `at` on (moves `at` past it).
bool SameTree(const GameObject& go, const std::vector<Object*>& objects, size_t& at) {
    if (at >= objects.size() || objects[at++] != &go) return false;
    for (const auto& c : go.components())
        if (at >= objects.size() || objects[at++] != c.get()) return false;
    for (const auto& child : go.children())
        if (!SameTree(*child, objects, at)) return false;
    return true;
}

}  // namespace

TemplatePool::TemplatePool() = default;
TemplatePool::~TemplatePool() { Clear(); }

void TemplatePool::Clear() {
    for (auto& [file, shelf] : m_shelves) shelf.kept.clear();
}

size_t TemplatePool::keptCount(const std::string& file) const {
    const auto it = m_shelves.find(file);
    return it == m_shelves.end() ? 0 : it->second.kept.size();
}

std::unique_ptr<PooledBuild> TemplatePool::Describe(GameObject& root, const std::string& file,
                                                    const nlohmann::json& tree) {
    auto build = std::make_unique<PooledBuild>();
    build->file = file;
    build->tree = &tree;
    ListTree(root, build->objects, build->nodes);
    for (Object* o : build->objects) {
        auto* c = TagCast<Component>(o);
        if (!c) continue;
        if (!c->Recyclable()) return nullptr;
        build->enabled.push_back(c->enabled());
        if (!TagCast<Transform>(c) && !build->fields.Record(*c, build->objects)) return nullptr;
    }
    return build;
}

GameObject* TemplatePool::Instantiate(const nlohmann::json& tree, const std::string& file, Transform* parent,
                                      const Vec3* pos, const Quat* rot) {
    Shelf& shelf = ShelfFor(tree, file);
    if (!shelf.poolable) return BuildTemplateInstance(tree, file, parent, pos, rot, nullptr);
    if (!shelf.kept.empty()) {
        std::unique_ptr<GameObject> owned = std::move(shelf.kept.back());
        shelf.kept.pop_back();
        GameObject* root = owned.get();
        Scene* scene = SceneForNewObject(parent);
        if (parent) {
            root->LinkParent(parent->gameObject());
            root->SetSceneRecursive(scene);
            parent->gameObject()->m_children.push_back(std::move(owned));
        } else {
            root->SetSceneRecursive(scene);
            scene->m_roots.push_back(std::move(owned));
        }
        Revive(*root, pos, rot);
        Runtime::Get().ActivateTree(root);
        return root;
    }
    return Build(shelf, tree, file, parent, pos, rot, false);
}

TemplatePool::Shelf& TemplatePool::ShelfFor(const nlohmann::json& tree, const std::string& file) {
    Shelf& shelf = m_shelves[file];
    if (shelf.tree != &tree) {
        // A template read again (another tree at this path): what was kept belongs to the old one.
        shelf.tree = &tree;
        shelf.poolable = true;
        shelf.kept.clear();
    }
    return shelf;
}

GameObject* TemplatePool::Build(Shelf& shelf, const nlohmann::json& tree, const std::string& file,
                                Transform* parent, const Vec3* pos, const Quat* rot, bool asleep) {
    return BuildTemplateInstance(tree, file, parent, pos, rot,
                                 [&](GameObject& root, const Vec3& builtPosition, const Quat& builtRotation) {
                                     root.m_pooled = Describe(root, file, tree);
                                     if (!root.m_pooled) {
                                         shelf.poolable = false;
                                         return;
                                     }
                                     // The root comes back where the template puts it, not where
                                     // this first Instantiate placed it.
                                     root.m_pooled->nodes.front().position = builtPosition;
                                     root.m_pooled->nodes.front().rotation = builtRotation;
                                     // Switched off before it would wake (its described state
                                     // keeps the template's flag for its first life).
                                     if (asleep) root.m_activeSelf = false;
                                 });
}

void TemplatePool::Prewarm(const nlohmann::json& tree, const std::string& file, size_t count) {
    Shelf& shelf = ShelfFor(tree, file);
    count = std::min(count, MAX_KEPT);
    while (shelf.poolable && shelf.kept.size() < count) {
        const size_t kept = shelf.kept.size();
        GameObject* root = Build(shelf, tree, file, nullptr, nullptr, nullptr, true);
        Runtime::Get().DestroyImmediate(root);  // never woken: no OnDestroy either
        if (shelf.kept.size() == kept) return;
    }
}

void TemplatePool::Revive(GameObject& root, const Vec3* pos, const Quat* rot) {
    PooledBuild& build = *root.m_pooled;
    Runtime& rt = Runtime::Get();
    // Ids in build order, as the builder hands them out.
    for (Object* o : build.objects) o->Renew();
    for (PooledBuild::Node& n : build.nodes) {
        GameObject& go = *n.object;
        go.m_building = true;
        go.name = n.name;  // assignments keep the strings' storage
        go.tag = n.tag;
        go.m_layer = n.layer;
        go.m_activeSelf = n.active;
        go.transform()->RestoreLocalPose(n.position, n.rotation, n.scale);
    }
    size_t component = 0;
    size_t tape = 0;
    for (Object* o : build.objects) {
        auto* c = TagCast<Component>(o);
        if (!c) continue;
        c->m_enabled = build.enabled[component++];
        c->m_awoken = c->m_started = c->m_enableCalled = c->m_startQueued = false;
        c->Recycle();
        if (!TagCast<Transform>(c)) build.fields.Play(*c, build.objects, tape);
        rt.Register(c);
    }
    if (pos) root.transform()->SetPosition(*pos);
    if (rot) root.transform()->SetRotation(*rot);
    for (PooledBuild::Node& n : build.nodes) n.object->m_building = false;
    root.NoteShapeChange();  // its objects came back on as they were built
}

bool TemplatePool::Keep(std::unique_ptr<GameObject>& root) {
    if (!root || !root->m_pooled) return false;
    PooledBuild& build = *root->m_pooled;
    const auto it = m_shelves.find(build.file);
    if (it == m_shelves.end() || it->second.tree != build.tree || !it->second.poolable ||
        it->second.kept.size() >= MAX_KEPT)
        return false;
    size_t at = 0;
    if (!SameTree(*root, build.objects, at) || at != build.objects.size()) return false;
    Runtime& rt = Runtime::Get();
    for (Object* o : build.objects) {
        o->Retire();  // every Ref to this life reads as null from here on
        if (auto* c = TagCast<Component>(o)) rt.Unregister(c);
    }
    // Kept instances belong to no scene and are inactive, so no walk or list finds them.
    root->SetSceneRecursive(nullptr);
    root->LinkParent(nullptr);
    root->m_activeSelf = false;
    GameObject::HierarchyChanged();
    it->second.kept.push_back(std::move(root));
    return true;
}

}  // namespace engine
