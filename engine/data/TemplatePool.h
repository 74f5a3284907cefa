#pragma once
// Keeps destroyed instances of templates for the next Instantiate of the same template, so a
// rope, a coin or a puff made at every shot costs no allocation once the game has warmed up.
//
// Instantiate(template) goes through the runtime's pool; it hands back a kept instance when it
// has one. A kept instance starts a new life that nothing can tell from a freshly built one:
// every object gets a fresh instance id in build order, Refs to its previous life read as null,
// its fields are put back as the template set them, its components join the frame's update list
// at the end and go through Awake, OnEnable and Start again, and it joins its new parent last.
//
// Only templates whose every component type says Recyclable() are kept, and a destroyed
// instance comes back only when its tree is still the one built (no component or child added,
// removed or moved): anything else is deleted as usual. A template that cannot be kept is read
// from its JSON once: later instances are built new from a blueprint of that first build.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/data/FieldTape.h"

namespace engine {

class GameObject;
class Transform;

// An object's own state as its build left it: what a kept or a re-built instance is given.
struct BuiltLook {
    std::string name, tag;
    int layer = 0;
    bool active = true;
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
};

// What a pooled instance looked like when it was built (owned by its root GameObject).
struct PooledBuild {
    std::string file;
    const nlohmann::json* tree = nullptr;
    // Build order: each object, then its components (its Transform first), then its children.
    std::vector<Object*> objects;
    struct Node : BuiltLook {
        GameObject* object = nullptr;
    };
    std::vector<Node> nodes;  // in build order
    std::vector<bool> enabled;  // per component, in build order
    FieldTape fields;           // per component other than a Transform, in build order
};

// A template's tree as its first build made it, kept to build it again without reading its JSON:
// the same objects with the same components in the same order (so the same ids), the same
// poses and, played from a tape, the same field values. For templates the pool cannot keep.
struct TemplateBlueprint {
    struct Node : BuiltLook {
        int parent = -1;                 // index of the parent node; -1 for the root
        std::vector<std::string> types;  // components other than the Transform, in order
    };
    std::vector<Node> nodes;    // in build order
    std::vector<bool> enabled;  // per component other than a Transform, in build order
    FieldTape fields;           // the same
    size_t objects = 0;         // objects and components in all
};

class TemplatePool {
public:
    // At most this many destroyed instances are kept per template.
    static constexpr size_t MAX_KEPT = 32;

    TemplatePool();
    ~TemplatePool();
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // A live instance of the template `tree` (from `file`): a kept one, or built afresh.
    GameObject* Instantiate(const nlohmann::json& tree, const std::string& file, Transform* parent, const Vec3* pos,
                            const Quat* rot);
    // Builds instances of the template until `count` (at most MAX_KEPT) are kept, so that the
    // first uses in a run come from the shelf too. They are built asleep and go straight to the
    // shelf: no Awake, OnEnable or Start runs for them before their first Instantiate.
    void Prewarm(const nlohmann::json& tree, const std::string& file, size_t count);
    // Called with a destroyed root (its OnDestroy calls done, detached): keeps it and answers
    // true when it can come back, else leaves it to be deleted.
    bool Keep(std::unique_ptr<GameObject>& root);
    // Destroyed instances kept for the template of `file`.
    size_t keptCount(const std::string& file) const;
    // Deletes every kept instance.
    void Clear();

private:
    struct Shelf {
        const nlohmann::json* tree = nullptr;
        bool poolable = true;
        std::vector<std::unique_ptr<GameObject>> kept;
        std::unique_ptr<TemplateBlueprint> blueprint;  // for a template that is not poolable
    };
    Shelf& ShelfFor(const nlohmann::json& tree, const std::string& file);
    // A fresh build of `tree` that describes itself for the shelf.
    GameObject* Build(Shelf& shelf, const nlohmann::json& tree, const std::string& file, Transform* parent,
                      const Vec3* pos, const Quat* rot, bool asleep);
    static std::unique_ptr<PooledBuild> Describe(GameObject& root, const std::string& file, const nlohmann::json& tree);
    static std::unique_ptr<TemplateBlueprint> Sketch(GameObject& root, const Vec3& builtPosition,
                                                     const Quat& builtRotation);
    // Gives `go` the look (its pose through RestoreLocalPose: the rotation is not normalised again).
    static void Restore(GameObject& go, const BuiltLook& look);
    static GameObject* BuildFromBlueprint(const TemplateBlueprint& blueprint, Transform* parent, const Vec3* pos,
                                          const Quat* rot);
    void Revive(GameObject& root, const Vec3* pos, const Quat* rot);
    std::unordered_map<std::string, Shelf> m_shelves;
};

}  // namespace engine
