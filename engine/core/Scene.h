#pragma once
// A loaded scene: its build index, name and root objects. The persistent scene holds the objects
// that survive loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    ~Scene();

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    bool isLoaded() const { return m_loaded; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;
    friend class Transform;
    friend class TemplateBuilder;
    friend class TemplatePool;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = true;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
