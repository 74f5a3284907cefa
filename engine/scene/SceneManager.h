#pragma once
// The build list (content/scenes.json) and scene loading. Loads are single-scene: the old
// scene's objects are disabled, then destroyed; persistent objects stay. The new scene's objects
// all wake before any is enabled; then the scene-loaded listeners run; Start follows next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Runtime;
class Scene;

enum class LoadSceneMode { Single };

// Progress of a background load; isDone turns true once the scene is in.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.f;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);

    struct Entry {
        std::string name;
        std::string file;
    };
    // Reads the build list from content/scenes.json.
    void LoadBuildList(const std::string& path = "scenes.json");
    void SetBuildList(std::vector<Entry> entries) { m_build = std::move(entries); }
    const std::vector<Entry>& buildList() const { return m_build; }
    int sceneCountInBuildSettings() const { return static_cast<int>(m_build.size()); }
    int BuildIndexOf(const std::string& name) const;

    // Loads at once (call between frames or from a component: the old scene goes immediately).
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    // Loads at the end of the current frame; the operation reports when it is done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Runs a requested background load (the runtime calls it at the end of each frame).
    void ProcessPendingLoad();

    Scene* GetActiveScene() const;

    // Scene-loaded listeners; keep the id and remove it in OnDisable.
    using Listener = std::function<void(Scene&, LoadSceneMode)>;
    uint64_t AddSceneLoaded(Listener fn);
    void RemoveSceneLoaded(uint64_t id);

private:
    void LoadNow(int buildIndex);
    Runtime& m_runtime;
    std::vector<Entry> m_build;
    struct Sub {
        uint64_t id;
        Listener fn;
    };
    std::vector<Sub> m_listeners;
    uint64_t m_nextId = 1;
    int m_pendingIndex = -1;
    std::shared_ptr<AsyncOperation> m_pendingOp;
};

}  // namespace engine
