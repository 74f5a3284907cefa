/*
 * Keeps template instances that are no longer used and brings them back in place of a new build. A
 * build is described just before it wakes: its objects, their look and their field values. Keep
 * takes a tree back only while it still has the described objects, and Revive replays the
 * description into it. Templates that can't be described fall back to a blueprint, which makes new
 * objects without going through the JSON, or else to a full build. Both replays must visit objects
 * and components in the order in which they were recorded.
 */
#include "engine/data/TemplatePool.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

BuiltLook LookOf(const GameObject& go) {
    const Transform* t = go.transform();
    return {go.name, go.tag, go.layer(), go.activeSelf(), t->localPosition(), t->localRotation(), t->localScale()};
}

// The order is the object, its components, then its children depth first; SameTree and Revive rely
// on it. The node reference is used only before the recursion, since a later emplace_back may move
// the vector's storage.
void ListTree(GameObject& go, std::vector<Object*>& objects, std::vector<PooledBuild::Node>& nodes) {
    objects.push_back(&go);
    PooledBuild::Node& node = nodes.emplace_back();
    static_cast<BuiltLook&>(node) = LookOf(go);
    node.object = &go;
    for (const auto& c : go.components()) objects.push_back(c.get());
    for (const auto& child : go.children()) ListTree(*child, objects, nodes);
}

// True when the tree below `go` is still the one listed from `at` on (moves `at` past it).
bool SameTree(const GameObject& go, const std::vector<Object*>& objects, size_t& at) {
    // An added component or child puts the walk out of step and fails here. Objects missing from
    // the end show only in the final position, which the caller compares with the size of the
    // list.
    if (at >= objects.size() || objects[at++] != &go) return false;
    for (const auto& c : go.components())
        if (at >= objects.size() || objects[at++] != c.get()) return false;
    for (const auto& child : go.children())
        if (!SameTree(*child, objects, at)) return false;
    return true;
}

// Lists `go`'s tree into `bp` in build order; false when a component could not be made again
// by its type name.
bool SketchTree(GameObject& go, int parent, TemplateBlueprint& bp, std::vector<Object*>& objects) {
    // Taken before the children are added, so a parent's entry always precedes theirs and
    // BuildFromBlueprint finds the parent already made. A root with two plain children gives the
    // parents -1, 0 and 0.
    const int index = static_cast<int>(bp.nodes.size());
    TemplateBlueprint::Node node;
    static_cast<BuiltLook&>(node) = LookOf(go);
    node.parent = parent;
    objects.push_back(&go);
    for (const auto& c : go.components()) {
        objects.push_back(c.get());
        // The transform is listed among the objects but not among the types to create, because a
        // new object brings its own.
        if (TagCast<Transform>(c.get())) continue;
        std::string type = c->TypeName();
        const std::unique_ptr<Component> probe = TypeRegistry::Get().CreateComponent(type);
        // The exact classes are compared because a type name that creates some other class would
        // have the recorded fields replayed into the wrong type.
        if (!probe || typeid(*probe) != typeid(*c)) return false;
        node.types.push_back(std::move(type));
    }
    bp.nodes.push_back(std::move(node));
    for (const auto& child : go.children())
        if (!SketchTree(*child, index, bp, objects)) return false;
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
        // There is an entry for every component, transforms included, and Revive counts the same
        // way. The blueprint's list leaves transforms out, so the two can't be swapped.
        build->enabled.push_back(c->enabled());
        if (!TagCast<Transform>(c) && !build->fields.Record(*c, build->objects)) return nullptr;
    }
    return build;
}

GameObject* TemplatePool::Instantiate(const nlohmann::json& tree, const std::string& file, Transform* parent,
                                      const Vec3* pos, const Quat* rot) {
    Shelf& shelf = ShelfFor(tree, file);
    if (!shelf.poolable) {
        // A new shelf starts as poolable, so this branch is reached only after an earlier build
        // found that the tree can't be described.
        if (shelf.blueprint) return BuildFromBlueprint(*shelf.blueprint, parent, pos, rot);
        return BuildTemplateInstance(tree, file, parent, pos, rot, nullptr);
    }
    if (!shelf.kept.empty()) {
        std::unique_ptr<GameObject> owned = std::move(shelf.kept.back());
        shelf.kept.pop_back();
        GameObject* root = owned.get();
        Scene* scene = SceneForNewObject(parent);
        // The root is linked to its parent before Revive, because pos and rot are world values and
        // the local pose that results from them depends on the parent.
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
        shelf.blueprint.reset();
    }
    return shelf;
}

GameObject* TemplatePool::Build(Shelf& shelf, const nlohmann::json& tree, const std::string& file,
                                Transform* parent, const Vec3* pos, const Quat* rot, bool asleep) {
    return BuildTemplateInstance(tree, file, parent, pos, rot,
                                 [&](GameObject& root, const Vec3& builtPosition, const Quat& builtRotation) {
                                     // Runs when the fields are set but nothing has woken, so the
                                     // values recorded are the template's and not what Awake made
                                     // of them. A failed description moves the shelf to the
                                     // blueprint until the template is read again.
                                     root.m_pooled = Describe(root, file, tree);
                                     if (!root.m_pooled) {
                                         shelf.poolable = false;
                                         shelf.blueprint = Sketch(root, builtPosition, builtRotation);
                                     }
                                     // Switched off before it would wake (its description keeps
                                     // the template's flag for its first life).
                                     if (asleep) root.m_activeSelf = false;
                                     if (!root.m_pooled) return;
                                     // The root comes back where the template puts it, not where
                                     // this first Instantiate placed it.
                                     root.m_pooled->nodes.front().position = builtPosition;
                                     root.m_pooled->nodes.front().rotation = builtRotation;
                                 });
}

void TemplatePool::Restore(GameObject& go, const BuiltLook& look) {
    go.name = look.name;  // assignments keep the strings' storage
    go.tag = look.tag;
    go.m_layer = look.layer;
    go.m_activeSelf = look.active;
    go.transform()->RestoreLocalPose(look.position, look.rotation, look.scale);
}

std::unique_ptr<TemplateBlueprint> TemplatePool::Sketch(GameObject& root, const Vec3& builtPosition,
                                                        const Quat& builtRotation) {
    auto bp = std::make_unique<TemplateBlueprint>();
    std::vector<Object*> objects;
    if (!SketchTree(root, -1, *bp, objects)) return nullptr;
    // The root is built again where the template puts it, not where this build placed it.
    bp->nodes.front().position = builtPosition;
    bp->nodes.front().rotation = builtRotation;
    for (Object* o : objects) {
        auto* c = TagCast<Component>(o);
        if (!c || TagCast<Transform>(c)) continue;
        bp->enabled.push_back(c->enabled());
        if (!bp->fields.Record(*c, objects)) return nullptr;
    }
    bp->objects = objects.size();
    return bp;
}

GameObject* TemplatePool::BuildFromBlueprint(const TemplateBlueprint& bp, Transform* parent, const Vec3* pos,
                                             const Quat* rot) {
    // The steps and their order are the template builder's, so ids and lists come out the same.
    std::vector<Object*> objects;
    objects.reserve(bp.objects);
    std::vector<GameObject*> made;
    made.reserve(bp.nodes.size());
    Scene* scene = SceneForNewObject(parent);
    for (const TemplateBlueprint::Node& n : bp.nodes) {
        GameObject* above = n.parent >= 0 ? made[static_cast<size_t>(n.parent)] : parent ? parent->gameObject() : nullptr;
        GameObject* go = GameObject::NewBuilding(above, scene);
        Restore(*go, n);
        objects.push_back(go);
        // Pushed right behind its object to match the list made by SketchTree, which requires the
        // transform to be the first of an object's components.
        objects.push_back(go->transform());
        for (const std::string& type : n.types) {
            // SketchTree created each of these types once before it accepted the blueprint, so a
            // component is expected here.
            std::unique_ptr<Component> c = TypeRegistry::Get().CreateComponent(type);
            Component* raw = c.get();
            go->AttachComponent(std::move(c));
            objects.push_back(raw);
        }
        made.push_back(go);
    }
    GameObject* root = made.front();
    if (pos) root->transform()->SetPosition(*pos);
    if (rot) root->transform()->SetRotation(*rot);
    // Both cursors run on across the whole tree and don't restart for each object, so the
    // components must be visited exactly as Sketch recorded them.
    size_t component = 0;
    size_t tape = 0;
    for (Object* o : objects) {
        auto* c = TagCast<Component>(o);
        if (!c || TagCast<Transform>(c)) continue;
        c->m_enabled = bp.enabled[component++];
        bp.fields.Play(*c, objects, tape);
    }
    for (GameObject* go : made) go->m_building = false;
    Runtime::Get().ActivateTree(root);
    return root;
}

void TemplatePool::Prewarm(const nlohmann::json& tree, const std::string& file, size_t count) {
    Shelf& shelf = ShelfFor(tree, file);
    count = std::min(count, MAX_KEPT);
    // The count is a total and not an addition: with 2 kept and a count of 5, three more are
    // built.
    while (shelf.poolable && shelf.kept.size() < count) {
        const size_t kept = shelf.kept.size();
        GameObject* root = Build(shelf, tree, file, nullptr, nullptr, nullptr, true);
        Runtime::Get().DestroyImmediate(root);  // never woken: no OnDestroy either
        // Destroying the root is what should bring it back to the shelf. If the shelf didn't grow,
        // another turn wouldn't change that, and the loop would never end.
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
        Restore(go, n);
    }
    size_t component = 0;
    size_t tape = 0;
    for (Object* o : build.objects) {
        auto* c = TagCast<Component>(o);
        if (!c) continue;
        c->m_enabled = build.enabled[component++];
        // With these flags cleared the component counts as never woken, so its new life starts
        // from the beginning when the tree is activated.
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

// True means the pool has taken the root and left the caller's pointer empty. On false the caller
// still owns an unchanged tree, since all checks come before the first change.
bool TemplatePool::Keep(std::unique_ptr<GameObject>& root) {
    if (!root || !root->m_pooled) return false;
    PooledBuild& build = *root->m_pooled;
    const auto it = m_shelves.find(build.file);
    // A different tree address means the template was read again since this instance was built, so
    // it no longer represents what the file gives.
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
    // The template's own setting isn't lost by this, as Restore writes it back from the
    // description on revival.
    root->m_activeSelf = false;
    GameObject::HierarchyChanged();
    it->second.kept.push_back(std::move(root));
    return true;
}

}  // namespace engine
