/*
 * Turns JSON object trees into live objects in two passes: the first creates the objects and
 * attaches their components, the second fills in component fields and resolves references, so a
 * reference may point to something later in the tree. Nested templates are expanded into plain
 * nodes, overrides applied, before objects are made from them. Template instances are requested
 * from the runtime's pool, for which BuildTemplateInstance does a fresh build. Copies of live
 * objects are written out as JSON first and then built the same way, while a scene builds its
 * roots with one builder and doesn't activate them.
 */
#include "engine/data/Template.h"

#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonVisitors.h"
#include "engine/data/TemplatePool.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using nlohmann::json;

Template::Template(std::string file, json tree) : m_file(std::move(file)), m_tree(std::make_unique<json>(std::move(tree))) {}
Template::~Template() = default;

// Tries the tree's own "name", then the "name" in its overrides, then asks the template it refers
// to, recursively. A tree that is only {"template": "a"} therefore reports whatever "a" reports,
// and "GameObject" is the answer when no level gives a string.
std::string Template::rootName() const {
    if (m_tree->contains("name") && (*m_tree)["name"].is_string()) return (*m_tree)["name"].get<std::string>();
    if (m_tree->contains("template") && (*m_tree)["template"].is_string()) {
        const json& ov = m_tree->value("overrides", json::object());
        if (ov.contains("name") && ov["name"].is_string()) return ov["name"].get<std::string>();
        return Runtime::Get().assets().LoadTemplate((*m_tree)["template"].get<std::string>())->rootName();
    }
    return "GameObject";
}

namespace {
// Keys outside this set are errors, so a misspelt key isn't silently ignored. A new node key has
// to be added here as well as read in Build.
const std::set<std::string> NODE_KEYS = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                         "scale", "components", "children", "template", "overrides"};
constexpr int MAX_TEMPLATE_DEPTH = 32;

void ApplyOverrides(json& target, const json& ov, const std::string& file, const std::string& jpath);

// Replaces a {"template", "overrides"} node by the template's tree with the overrides applied.
json ExpandTemplateNode(const json& node, const std::string& file, const std::string& jpath, int depth) {
    // A template whose root refers back to itself would recurse without end. The depth grows by
    // one for each root that is again a template, so such a chain ends in a content error instead
    // of a stack overflow.
    if (depth > MAX_TEMPLATE_DEPTH) throw ContentError(file, jpath, "templates nested less than 32 deep (a cycle?)");
    if (!node["template"].is_string()) throw ContentError(file, jpath + "/template", "a template path");
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "template" && it.key() != "overrides")
            throw ContentError(file, jpath + "/" + it.key(), "only \"template\" and \"overrides\" beside a template");
    const std::string path = node["template"].get<std::string>();
    Assets& assets = Runtime::Get().assets();
    if (!assets.Exists(path)) throw ContentError(file, jpath + "/template", "an existing template; '" + path + "' does not exist");
    const auto t = assets.LoadTemplate(path);
    // A deep copy, because the overrides are written into it and the loaded template must keep its
    // own tree unchanged for later uses.
    json tree = t->tree();
    // The inner template is expanded with its own overrides first, so this node's overrides are
    // applied last and win: if the inner one sets "layer" to 3 and this node sets it to 5, the
    // result is 5.
    if (tree.contains("template")) tree = ExpandTemplateNode(tree, t->file(), "", depth + 1);
    if (node.contains("overrides")) ApplyOverrides(tree, node["overrides"], file, jpath + "/overrides");
    return tree;
}

// Edits target in place. The path in jpath follows the override and not the target, so an error
// leads to the place where the override was written.
void ApplyOverrides(json& target, const json& ov, const std::string& file, const std::string& jpath) {
    if (!ov.is_object()) throw ContentError(file, jpath, "an object of overrides");
    for (auto it = ov.begin(); it != ov.end(); ++it) {
        const std::string& key = it.key();
        const std::string here = jpath + "/" + key;
        if (key == "components") {
            if (!it->is_object()) throw ContentError(file, here, "an object of {\"Type\": {fields}}");
            if (!target.contains("components")) target["components"] = json::array();
            for (auto c = it->begin(); c != it->end(); ++c) {
                if (!c->is_object()) throw ContentError(file, here + "/" + c.key(), "an object of fields");
                json* found = nullptr;
                for (auto& comp : target["components"])
                    if (comp.value("type", "") == c.key()) {
                        found = &comp;
                        break;
                    }
                // A type the template lacks is added, so {"Light": {"range": 5}} appends {"type":
                // "Light", "range": 5}. The pointer stays valid because nothing else is appended
                // before its fields are written.
                if (!found) {
                    target["components"].push_back(json{{"type", c.key()}});
                    found = &target["components"].back();
                }
                // Fields that aren't named keep the template's value, while a field that is itself
                // an object or array is replaced whole and not merged.
                for (auto f = c->begin(); f != c->end(); ++f) (*found)[f.key()] = f.value();
            }
        } else if (key == "children") {
            if (!it->is_object()) throw ContentError(file, here, "an object of {\"childName\": {overrides}}");
            for (auto c = it->begin(); c != it->end(); ++c) {
                json* found = nullptr;
                if (target.contains("children")) {
                    for (auto& child : target["children"]) {
                        // A child given as a template has no name to compare until it is expanded.
                        // The result replaces the child in the tree, so the overrides are written
                        // where Build will later read them.
                        if (child.contains("template")) child = ExpandTemplateNode(child, file, here, 0);
                        if (child.value("name", "") == c.key()) {
                            found = &child;
                            break;
                        }
                    }
                }
                // Unlike a missing component, a missing child isn't created; after a rename in the
                // template, overrides that use the old name fail here.
                if (!found) throw ContentError(file, here + "/" + c.key(), "a child named '" + c.key() + "'");
                ApplyOverrides(*found, c.value(), file, here + "/" + c.key());
            }
        } else if (NODE_KEYS.count(key) && key != "template" && key != "overrides") {
            target[key] = it.value();
        } else {
            throw ContentError::UnknownField(file, here, key);
        }
    }
}

// A segment is an index such as "#2", passed to GetChild as 2, or a name, where the first child
// that matches wins. A malformed index such as "#x" counts as not found.
Transform* ChildBySegment(const Transform* at, const std::string& seg) {
    if (!seg.empty() && seg[0] == '#') {
        try {
            return at->GetChild(std::stoi(seg.substr(1)));
        } catch (...) {
            return nullptr;
        }
    }
    for (const auto& child : at->gameObject()->children())
        if (child->name == seg) return child->transform();
    return nullptr;
}
}  // namespace

// Builds object trees from JSON without lifecycle calls, then sets fields and references.
class TemplateBuilder {
public:
    struct RefContext {
        GameObject* root = nullptr;  // references resolve below this object
        Scene* scene = nullptr;      // or, when set, from the roots of this scene
    };

    explicit TemplateBuilder(std::map<uint64_t, Ref<Object>>* external = nullptr) : m_external(external) {}

    // Makes one object, then recurses for its children. Only object-level values are read here;
    // component fields are queued together with the reference context in force at this node. A bad
    // node throws and leaves the objects made so far in m_built.
    GameObject* Build(const json& nodeIn, const std::string& fileIn, const std::string& jpathIn, GameObject* parent,
                      Scene* scene, RefContext ctx, bool newRefRoot) {
        const json* node = &nodeIn;
        std::string file = fileIn, jpath = jpathIn;
        if (!node->is_object()) throw ContentError(file, jpath.empty() ? "/" : jpath, "an object node");
        if (node->contains("template")) {
            // The builder keeps the expanded tree because queued fields point into it until
            // Finish. Each tree sits behind its own pointer, so growing the vector doesn't move
            // it.
            m_owned.push_back(std::make_unique<json>(ExpandTemplateNode(*node, file, jpath, 0)));
            node = m_owned.back().get();
            jpath = jpath + "(template)";
            // References in an expanded template start from its own root, wherever it sits in a
            // larger tree.
            newRefRoot = true;
        }
        for (auto it = node->begin(); it != node->end(); ++it)
            if (!NODE_KEYS.count(it.key()) || it.key() == "template" || it.key() == "overrides")
                throw ContentError::UnknownField(file, jpath + "/" + it.key(), it.key());

        GameObject* go = GameObject::NewBuilding(parent, scene);
        m_built.push_back(go);
        if (newRefRoot) ctx = RefContext{go, nullptr};

        JsonReader r(*node, file, jpath);
        r("name", go->name);
        r("tag", go->tag);
        int layer = 0;
        r("layer", layer);
        if (layer < 0 || layer > 31) throw ContentError(file, jpath + "/layer", "a layer in 0..31");
        go->m_layer = layer;
        r("active", go->m_activeSelf);
        Vec3 pos(0.f);
        Quat rot = QuatIdentity();
        r("position", pos);
        r("rotation", rot);
        Transform* t = go->transform();
        t->SetLocalPosition(pos);
        t->SetLocalRotation(rot);
        if (node->contains("scale")) {
            if ((*node)["scale"].is_number()) {
                float s = 1.f;
                r("scale", s);
                t->SetLocalScale(Vec3(s));
            } else {
                Vec3 s(1.f);
                r("scale", s);
                t->SetLocalScale(s);
            }
        }

        if (node->contains("components")) {
            const json& comps = (*node)["components"];
            if (!comps.is_array()) throw ContentError(file, jpath + "/components", "an array of components");
            for (size_t i = 0; i < comps.size(); ++i) {
                const std::string cpath = jpath + "/components/" + std::to_string(i);
                const json& cj = comps[i];
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    throw ContentError(file, cpath + "/type", "a component type name");
                const std::string type = cj["type"].get<std::string>();
                std::unique_ptr<Component> c = TypeRegistry::Get().CreateComponent(type);
                if (!c) throw ContentError(file, cpath + "/type", "a known component type, not '" + type + "'");
                Component* raw = c.get();
                go->AttachComponent(std::move(c));
                // The fields can't be read yet, as a reference in them may name an object that
                // doesn't exist so far. The entry points into the JSON, which must stay alive and
                // unchanged until Finish.
                m_fields.push_back({raw, &cj, file, cpath, ctx});
            }
        }
        if (node->contains("children")) {
            const json& children = (*node)["children"];
            if (!children.is_array()) throw ContentError(file, jpath + "/children", "an array of child nodes");
            for (size_t i = 0; i < children.size(); ++i)
                Build(children[i], file, jpath + "/children/" + std::to_string(i), go, scene, ctx, false);
        }
        return go;
    }

    // Reads every component's fields and resolves references, then ends the build.
    void Finish() {
        for (auto& p : m_fields) {
            JsonReader r(*p.node, p.file, p.jpath);
            if (p.node->contains("enabled")) r("enabled", p.component->m_enabled);
            p.component->Fields(r);
            r.CheckAllFieldsRead({"type", "enabled"});
            r.ResolveRefs([&](const std::string& path) { return Resolve(path, p.ctx); });
        }
        // Cleared only after the last component has its fields, so no object leaves the building
        // state while part of the tree is still unset.
        for (GameObject* g : m_built) g->m_building = false;
    }

    // Undoes a failed build: the objects never woke, so they go without callbacks.
    void Abandon() {
        for (GameObject* g : m_built) g->m_building = false;
        if (!m_built.empty()) {
            // The first object built is the root, and owning it means owning everything below it,
            // so dropping it frees the whole tree. The pointers in m_built are dead after that,
            // hence the clear.
            std::unique_ptr<GameObject> owned = m_built.front()->Detach();
            owned.reset();
        }
        m_built.clear();
    }

    const std::vector<GameObject*>& built() const { return m_built; }

private:
    // Returns null when a step finds nothing. A "$ext:" path carries the id of an object outside a
    // copied tree; in a scene context the first segment names a root object; otherwise the walk
    // starts at ctx.root.
    Object* Resolve(const std::string& path, const RefContext& ctx) {
        if (path.rfind("$ext:", 0) == 0) {
            if (!m_external) return nullptr;
            auto it = m_external->find(std::stoull(path.substr(5)));
            return it == m_external->end() ? nullptr : it->second.Get();
        }
        Transform* at = nullptr;
        size_t start = 0;
        if (ctx.scene) {
            const size_t slash = path.find('/');
            const std::string first = path.substr(0, slash);
            for (const auto& r : ctx.scene->roots())
                if (r->name == first) {
                    at = r->transform();
                    break;
                }
            if (!at) return nullptr;
            if (slash == std::string::npos) return at->gameObject();
            start = slash + 1;
        } else {
            if (!ctx.root) return nullptr;
            at = ctx.root->transform();
            if (path.empty() || path == ".") return ctx.root;
        }
        // Takes one segment per turn. For "#1/Arm" the first turn finds the slash at 2 and steps
        // to child 1; start becomes 3, no further slash is found, and "Arm" is the last step. A
        // failed step makes the pointer null and ends the loop.
        while (at && start <= path.size()) {
            const size_t slash = path.find('/', start);
            at = ChildBySegment(at, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at ? at->gameObject() : nullptr;
    }

    struct PendingFields {
        Component* component;
        const json* node;
        std::string file;
        std::string jpath;
        RefContext ctx;
    };
    std::map<uint64_t, Ref<Object>>* m_external;
    std::vector<std::unique_ptr<json>> m_owned;
    std::vector<PendingFields> m_fields;
    std::vector<GameObject*> m_built;
};

Scene* SceneForNewObject(Transform* parent) {
    if (parent) return parent->gameObject()->scene();
    Runtime& rt = Runtime::Get();
    if (!rt.activeScene()) rt.SetActiveScene(rt.CreateScene("Untitled", -1));
    return rt.activeScene();
}

namespace {

// The order of steps matters: the pose is set before Finish, so fields are read with the root
// already in place, and the callback sees a complete tree that hasn't been woken yet.
GameObject* BuildAndActivate(const json& tree, const std::string& file, Transform* parent, const Vec3* pos,
                             const Quat* rot, std::map<uint64_t, Ref<Object>>* external,
                             const BuiltCallback& built) {
    TemplateBuilder b(external);
    GameObject* root = nullptr;
    Vec3 builtPosition(0.f);
    Quat builtRotation = QuatIdentity();
    try {
        root = b.Build(tree, file, "", parent ? parent->gameObject() : nullptr, SceneForNewObject(parent), {}, true);
        // Read before pos and rot are applied, which would overwrite the local pose the callback
        // is to receive.
        builtPosition = root->transform()->localPosition();
        builtRotation = root->transform()->localRotation();
        if (pos) root->transform()->SetPosition(*pos);
        if (rot) root->transform()->SetRotation(*rot);
        b.Finish();
    } catch (...) {
        b.Abandon();
        throw;
    }
    if (built) built(*root, builtPosition, builtRotation);
    Runtime::Get().ActivateTree(root);
    return root;
}

// Writes a live object tree as a template node; references inside the tree become "#i" paths.
json WriteTree(const GameObject& go, const GameObject& root, std::map<uint64_t, Ref<Object>>& external) {
    json node;
    node["name"] = go.name;
    node["tag"] = go.tag;
    node["layer"] = go.layer();
    node["active"] = go.activeSelf();
    const Transform* t = go.transform();
    node["position"] = {t->localPosition().x, t->localPosition().y, t->localPosition().z};
    const Quat q = t->localRotation();
    node["rotation"] = {q.x, q.y, q.z, q.w};
    node["scale"] = {t->localScale().x, t->localScale().y, t->localScale().z};
    RefNamer namer = [&](Object* target) -> json {
        GameObject* tg = TagCast<GameObject>(target);
        if (!tg)
            if (auto* c = TagCast<Component>(target)) tg = c->gameObject();
        if (tg && tg->transform()->IsChildOf(root.transform())) {
            std::string path;
            // Climbs from the target to the root and puts each index in front: child 1 of child 2
            // gives "#1", then "#2/#1". Indexes are unambiguous where siblings share a name.
            for (Transform* at = tg->transform(); at != root.transform(); at = at->parent())
                path = "#" + std::to_string(at->GetSiblingIndex()) + (path.empty() ? "" : "/" + path);
            return path.empty() ? json(".") : json(path);
        }
        // A target outside the tree stays the same object for the copy: its id goes into the JSON,
        // and the map leads Resolve from that id back to the object.
        external[target->InstanceId()] = Ref<Object>(target);
        return json{{"$ext", target->InstanceId()}};
    };
    json comps = json::array();
    for (const auto& c : go.components()) {
        if (TagCast<Transform>(c.get())) continue;
        const std::string type = c->TypeName();
        // Build throws on a type the registry can't create, so the component is left out here to
        // let the rest of the copy succeed.
        if (!TypeRegistry::Get().HasComponent(type)) {
            Log::Warn("cannot copy unregistered component ", type, " of ", go.name);
            continue;
        }
        json cj = json::object();
        JsonWriter w(cj, namer);
        c->Fields(w);
        cj["type"] = type;
        cj["enabled"] = c->enabled();
        comps.push_back(std::move(cj));
    }
    node["components"] = std::move(comps);
    json children = json::array();
    // The root stays the same through the recursion, so paths count from the top. No child is left
    // out, which keeps the sibling indexes of original and copy equal.
    for (const auto& child : go.children()) children.push_back(WriteTree(*child, root, external));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

GameObject* BuildTemplateInstance(const json& tree, const std::string& file, Transform* parent, const Vec3* pos,
                                  const Quat* rot, const BuiltCallback& built) {
    return BuildAndActivate(tree, file, parent, pos, rot, nullptr, built);
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    // The tree goes by reference because the pool compares its address to notice that a template
    // was read again.
    return Runtime::Get().pool().Instantiate(t.tree(), t.file(), parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
    return Runtime::Get().pool().Instantiate(t.tree(), t.file(), parent, &position, &rotation);
}

void Prewarm(const Template& t, size_t count) {
    Runtime::Get().pool().Prewarm(t.tree(), t.file(), count);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    // The map must outlive the build, since Finish looks up outside references in it. The tree is
    // written in full before anything is created, so a copy placed under its own original doesn't
    // contain itself.
    std::map<uint64_t, Ref<Object>> external;
    const json tree = WriteTree(original, original, external);
    return BuildAndActivate(tree, "(copy of " + original.name + ")", parent, nullptr, nullptr, &external, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    std::map<uint64_t, Ref<Object>> external;
    const json tree = WriteTree(original, original, external);
    return BuildAndActivate(tree, "(copy of " + original.name + ")", parent, &position, &rotation, &external, nullptr);
}

std::vector<GameObject*> BuildSceneObjects(const json& sceneJson, const std::string& file, Scene& scene) {
    if (!sceneJson.is_object() || !sceneJson.contains("objects") || !sceneJson["objects"].is_array())
        throw ContentError(file, "/objects", "an array of root objects");
    for (auto it = sceneJson.begin(); it != sceneJson.end(); ++it)
        if (it.key() != "objects" && it.key() != "name")
            throw ContentError::UnknownField(file, "/" + it.key(), it.key());
    // One builder takes all the roots and Finish runs once after the last, so an object in the
    // first root may refer to one in the last.
    TemplateBuilder b;
    std::vector<GameObject*> roots;
    const json& objects = sceneJson["objects"];
    TemplateBuilder::RefContext ctx{nullptr, &scene};
    for (size_t i = 0; i < objects.size(); ++i) {
        const json& node = objects[i];
        // A root that is a template resolves its own references; the scene's own nodes share
        // the scene's paths ("Root/child").
        const bool isTemplate = node.is_object() && node.contains("template");
        roots.push_back(b.Build(node, file, "/objects/" + std::to_string(i), nullptr, &scene, ctx, isTemplate));
    }
    b.Finish();
    return roots;
}

}  // namespace engine
