/*
 * Keeps the list of scenes that can be loaded and swaps the active scene for one of them. Both
 * LoadScene forms end in LoadNow at once, while LoadSceneAsync only records an index and an
 * operation that ProcessPendingLoad later carries out through the same LoadNow. Names are looked
 * up in the build list first, and an unknown name is logged and leaves the running scene alone.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonVisitors.h"
#include "engine/data/Template.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime) : m_runtime(runtime) {}

void SceneManager::LoadBuildList(const std::string& path) {
    const nlohmann::json& j = m_runtime.assets().Json(path);
    const std::string file = m_runtime.assets().Normalize(path);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw ContentError(file, "/scenes", "an array of {\"name\", \"file\"}");
    m_build.clear();
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& s = j["scenes"][i];
        // Builds the path of the entry for error messages, so a missing name in the third entry is
        // reported at /scenes/2/name.
        const std::string at = "/scenes/" + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            throw ContentError(file, at + "/name", "the scene's name");
        if (!s.contains("file") || !s["file"].is_string()) throw ContentError(file, at + "/file", "the scene's file");
        m_build.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < m_build.size(); ++i)
        if (m_build[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex) { LoadNow(buildIndex); }

void SceneManager::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '", name, "' in the build list");
        return;
    }
    LoadNow(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    m_pendingIndex = buildIndex;
    m_pendingOp = std::make_shared<AsyncOperation>();
    return m_pendingOp;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("no scene named '", name, "' in the build list");
        // The caller gets a finished operation instead of null, so code that waits for isDone does
        // not wait forever.
        auto op = std::make_shared<AsyncOperation>();
        op->isDone = true;
        return op;
    }
    return LoadSceneAsync(index);
}

void SceneManager::ProcessPendingLoad() {
    if (m_pendingIndex < 0) return;
    // The request is taken out of the members before loading, so a new request made by a component
    // or listener during LoadNow stays pending for the next call.
    const int index = m_pendingIndex;
    auto op = std::move(m_pendingOp);
    m_pendingIndex = -1;
    LoadNow(index);
    if (op) {
        op->progress = 1.f;
        op->isDone = true;
    }
}

Scene* SceneManager::GetActiveScene() const { return m_runtime.activeScene(); }

void SceneManager::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_build.size())) {
        Log::Error("scene index ", buildIndex, " is not in the build list (", m_build.size(), " scenes)");
        return;
    }
    // A copy, because code run by the load may replace m_build while the name is still needed
    // below.
    const Entry entry = m_build[static_cast<size_t>(buildIndex)];
    // Parse first: a broken scene file stops before the old scene is gone.
    const nlohmann::json& j = m_runtime.assets().Json(entry.file);
    const std::string file = m_runtime.assets().Normalize(entry.file);

    // The pointers are collected first so that the unloading loop does not walk loadedScenes()
    // while scenes leave it.
    std::vector<Scene*> old;
    for (const auto& s : m_runtime.loadedScenes()) old.push_back(s.get());
    for (Scene* s : old) m_runtime.UnloadScene(s);

    Scene* scene = m_runtime.CreateScene(entry.name, buildIndex);
    m_runtime.SetActiveScene(scene);
    const std::vector<GameObject*> roots = BuildSceneObjects(j, file, *scene);
    m_runtime.ActivateTrees(roots);
    m_runtime.events().Write("scene").Str("name", entry.name).Int("index", buildIndex);
    // Listeners may add or remove listeners while they run, so the loop walks a copy. One added
    // now waits for the next load, and one removed by an earlier listener is skipped by the id
    // check.
    std::vector<Sub> listeners = m_listeners;
    for (auto& l : listeners) {
        const bool stillThere = std::any_of(m_listeners.begin(), m_listeners.end(), [&](const Sub& s) { return s.id == l.id; });
        if (stillThere) l.fn(*scene, LoadSceneMode::Single);
    }
}

uint64_t SceneManager::AddSceneLoaded(Listener fn) {
    // Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
    m_listeners.push_back({m_nextId, std::move(fn)});
    return m_nextId++;
}

void SceneManager::RemoveSceneLoaded(uint64_t id) {
    std::erase_if(m_listeners, [&](const Sub& s) { return s.id == id; });
}

}  // namespace engine
