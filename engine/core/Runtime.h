#pragma once
// The running game: clocks, objects and their lifecycle, routines, subsystems and the frame.
// One Runtime is current at a time (tests make their own); game code reaches it through Get().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Assets;
class SceneManager;
class EventLog;
class TemplatePool;

struct RuntimeOptions {
    std::string contentDir = TETHERDASH_CONTENT_DIR;
    std::string dataDir;  // save file and preferences; empty: nothing is stored
    uint64_t seed = 1;
    bool headless = true;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static Runtime* Current();

    const RuntimeOptions& options() const { return m_options; }
    Time& time() { return m_time; }
    Random& random() { return m_random; }
    Assets& assets() { return *m_assets; }
    SceneManager& scenes() { return *m_scenes; }
    EventLog& events() { return *m_events; }
    // Destroyed template instances kept for reuse (Instantiate of a template goes through it).
    TemplatePool& pool() { return *m_pool; }

    // Subsystems join the frame; the runtime owns them.
    template <class T>
    T* AddSubsystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        AddSubsystemImpl(std::move(s));
        return raw;
    }
    // The first subsystem of type T; the answer is kept per type until the set of subsystems
    // changes (any runtime's: each change gets a number no other set had).
    template <class T>
    T* GetSubsystem() const {
        static struct {
            uint64_t set = 0;
            T* found = nullptr;
        } kept;
        if (kept.set == m_subsystemSet) return kept.found;
        T* found = nullptr;
        for (const auto& s : m_subsystems)
            if ((found = TagCast<T>(s.get()))) break;
        kept = {m_subsystemSet, found};
        return found;
    }

    // One frame of realDt seconds, in the engine's frame order.
    void Frame(float realDt);
    // Runs the Start of every component that is waiting for it.
    void RunPendingStarts();

    // The scene new objects go to, and the set of objects that survive loads.
    Scene* activeScene() const { return m_activeScene; }
    void SetActiveScene(Scene* scene) { m_activeScene = scene; }
    Scene& persistentScene() { return *m_persistent; }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return m_loaded; }

    // Destroys at the end of the frame, or after `delay` game seconds.
    void Destroy(Object* object, float delay = 0.f);
    void DestroyImmediate(Object* object);

    // Every object of the loaded scenes and the persistent set, depth first.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = false) const;
    // First object active in the hierarchy with this name.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Application focus and quit, sent to every active component.
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    bool isQuitting() const { return m_quitting; }

    // Routines (Component::StartCoroutine is the usual way in).
    RoutineId StartRoutine(Component* host, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* host);
    size_t RoutineCount() const;

    // Lifecycle plumbing used by GameObject, Component and the template builder.
    void ActivateTrees(const std::vector<GameObject*>& roots);
    void ActivateTree(GameObject* root);
    void DeactivateTree(GameObject* root);
    void ComponentEnabledChanged(Component* c);
    void AwakeAndEnable(Component* c);
    Scene* CreateScene(const std::string& name, int buildIndex);
    void UnloadScene(Scene* scene);

    // Internal: the routine awaiting right now (set while a routine runs).
    struct RoutineRecord;
    RoutineRecord* RunningRoutine() const { return m_running; }
    RoutineId StartChildRoutine(Routine::Handle child, std::shared_ptr<bool> doneFlag);

private:
    void AddSubsystemImpl(std::unique_ptr<Subsystem> s);
    void Register(Component* c);
    void Unregister(Component* c);
    void DestroyNow(Object* object);
    void DestroyObjectTree(GameObject* go);
    void ProcessDestroyQueue();
    void ActivateCollected(size_t from);
    void CompactBehaviours();
    void ForEachBehaviour(int pass, void (Component::*hook)());
    template <class Fn>
    void ForEachSubsystem(Fn&& fn);
    void ResumeRoutines(bool fixedStep);
    bool Resume(RoutineRecord& r);
    std::unique_ptr<RoutineRecord> NewRoutineRecord();

    friend class Component;
    friend class GameObject;
    friend class TemplatePool;
    RuntimeOptions m_options;
    Time m_time;
    Random m_random;
    std::unique_ptr<Assets> m_assets;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<EventLog> m_events;
    std::unique_ptr<TemplatePool> m_pool;
    std::vector<std::unique_ptr<Subsystem>> m_subsystems;
    static inline uint64_t s_lastSubsystemSet = 0;
    uint64_t m_subsystemSet = ++s_lastSubsystemSet;  // names the current set of subsystems
    std::vector<Subsystem*> m_phaseSubsystems;
    std::vector<std::unique_ptr<Scene>> m_loaded;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_activeScene = nullptr;

    std::vector<Component*> m_behaviours;  // every live component in creation order
    size_t m_nullBehaviours = 0;
    // Per frame hook (FixedUpdate, Update, LateUpdate): the behaviours whose type overrides it,
    // in creation order, and the entries of those destroyed since the last compaction.
    enum HookPassIndex { FIXED_PASS, UPDATE_PASS, LATE_PASS, HOOK_PASSES };  // bit 1 << index
    struct HookPass {
        std::vector<Component*> behaviours;
        size_t nulls = 0;
    };
    HookPass m_hookPasses[HOOK_PASSES];
    std::vector<Ref<Component>> m_pendingStarts;
    struct PendingDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<PendingDestroy> m_destroyQueue;
    std::vector<PendingDestroy> m_destroyDue;  // scratch of ProcessDestroyQueue
    // Scratch of the tree walks: each walk uses the part past where it found it, so a walk
    // started from a callback of another keeps the outer one's entries.
    std::vector<GameObject*> m_walkObjects;
    std::vector<Ref<GameObject>> m_walkRefs;
    std::vector<Ref<Component>> m_walkComponents;
    std::vector<Ref<Component>> m_startBatch;  // scratch of RunPendingStarts
    mutable std::vector<GameObject*> m_foundObjects;  // scratch of ForEachObject, shared like the walks'
    bool m_runningStarts = false;
    std::vector<std::unique_ptr<RoutineRecord>> m_routines;
    std::vector<std::unique_ptr<RoutineRecord>> m_spareRoutines;  // finished, for reuse
    static constexpr size_t MAX_SPARE_ROUTINES = 256;
    RoutineRecord* m_running = nullptr;
    RoutineId m_nextRoutine = 1;
    double m_accumulator = 0.0;
    bool m_quitting = false;
    Runtime* m_previous = nullptr;
};

// Shorthands for game code.
inline Time& GameTime() { return Runtime::Get().time(); }
inline void Destroy(Object* o, float delay = 0.f) { Runtime::Get().Destroy(o, delay); }
inline void DestroyImmediate(Object* o) { Runtime::Get().DestroyImmediate(o); }

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
        },
        includeInactive);
    return found;
}
template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& go) {
            for (const auto& c : go.components())
                if (auto* t = TagCast<T>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}
}  // namespace engine
