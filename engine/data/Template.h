#pragma once
// Object templates (JSON trees) and Instantiate: of a template or of a live object. The whole
// tree is built, every field set and references inside the copy remapped to the copy; then
// Awake and OnEnable run, before Instantiate returns. Start runs on the next frame.
//
// A node: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//          "components": [{"type": "...", "enabled": true, fields...}], "children": [...]}
// A child may be another template: {"template": "templates/x", "overrides": {...}}, where the
// overrides replace node keys, merge "components": {"Type": {fields}} into the first component
// of that type, and apply "children": {"childName": {overrides}} below.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Template final : public Asset {
public:
    Template(std::string file, nlohmann::json tree);
    ~Template() override;
    const nlohmann::json& tree() const { return *m_tree; }
    const std::string& file() const { return m_file; }
    // The root's name as the template gives it.
    std::string rootName() const;

private:
    std::string m_file;
    std::unique_ptr<nlohmann::json> m_tree;
};

// A template, keeping its own pose, as a child of `parent` (or at the active scene's root).
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// A template at a world pose.
GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
// Has `count` instances of the template built and kept ahead of their first Instantiate.
void Prewarm(const Template& t, size_t count);
// A copy of a live object with its current fields and children.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

// Plumbing for the template pool: builds `tree` afresh, calling `built` after its fields are set
// and before it wakes; and the scene a new object under `parent` (or at the root) joins.
// The root as built, and the local pose the template gave it before `pos` and `rot` placed it.
using BuiltCallback = std::function<void(GameObject& root, const Vec3& builtPosition, const Quat& builtRotation)>;
GameObject* BuildTemplateInstance(const nlohmann::json& tree, const std::string& file, Transform* parent,
                                  const Vec3* pos, const Quat* rot, const BuiltCallback& built);
Scene* SceneForNewObject(Transform* parent);

// Builds the root objects of a scene file into `scene` (no lifecycle calls); returns the roots.
std::vector<GameObject*> BuildSceneObjects(const nlohmann::json& sceneJson, const std::string& file, Scene& scene);

}  // namespace engine
