/*
 * Runs the game loop and the life cycle of scenes, components and routines. Frame advances the
 * clocks, runs queued Starts and fixed steps, then goes through input, update, routines, late
 * update and render before it destroys, loads and compacts. The activation walks and
 * RunPendingStarts set the flags m_awoken, m_enableCalled and m_started, which decide what hooks a
 * component may get. Callbacks can re-enter this code, so lists are copied, read by index or held
 * as Refs, and a removed component leaves a null slot for later compaction.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/TemplatePool.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// The newest runtime. Each one remembers the one it replaced and puts it back on destruction, so
// runtimes must end in reverse order of creation.
Runtime* g_current = nullptr;

// Cuts a scratch vector back to the size it had when a walk began, however the walk ends.
template <class V>
struct TruncateOnExit {
    V& v;
    size_t size;
    // Nested walks use the vector as a stack: each appends past its own start and cuts back to
    // there, leaving outer entries alone.
    ~TruncateOnExit() { v.resize(size); }
};
template <class V>
TruncateOnExit(V&, size_t) -> TruncateOnExit<V>;
}

struct Runtime::RoutineRecord {
    RoutineId id = 0;
    Ref<Component> host;
    // Kept for comparing addresses only: StopRoutinesOf can match it even after `host` reads null.
    const Component* hostRaw = nullptr;
    Routine::Handle handle;
    std::shared_ptr<bool> done;
    bool finished = false;
    bool stopRequested = false;
};

Runtime::Runtime(RuntimeOptions options)
    : m_options(std::move(options)), m_random(m_options.seed), m_events(std::make_unique<EventLog>()) {
    m_previous = g_current;
    g_current = this;
    m_events->SetClock(&m_time);
    m_assets = std::make_unique<Assets>(m_options.contentDir);
    m_scenes = std::make_unique<SceneManager>(*this);
    m_pool = std::make_unique<TemplatePool>();
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    m_activeScene = CreateScene("Untitled", -1);
}

Runtime::~Runtime() {
    m_quitting = true;
    while (!m_loaded.empty()) UnloadScene(m_loaded.back().get());
    UnloadScene(m_persistent.get());
    m_persistent.reset();
    // Released after the scenes, since their destruction above may still put objects into the
    // pool.
    m_pool.reset();
    for (auto& r : m_routines)
        if (r->handle) r->handle.destroy();
    m_routines.clear();
    m_subsystemSet = ++s_lastSubsystemSet;
    // Subsystems go after the scenes, because UnloadScene calls SceneUnloaded on each of them.
    m_subsystems.clear();
    m_scenes.reset();
    m_assets.reset();
    g_current = m_previous;
}

Runtime& Runtime::Get() {
    ENGINE_ASSERT(g_current, "no engine::Runtime is running");
    return *g_current;
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::AddSubsystemImpl(std::unique_ptr<Subsystem> s) {
    m_subsystems.push_back(std::move(s));
    m_subsystemSet = ++s_lastSubsystemSet;
    // Stable, so subsystems of equal order keep the order they were added in.
    std::stable_sort(m_subsystems.begin(), m_subsystems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// ---- the frame -------------------------------------------------------------------------------

void Runtime::Frame(float realDt) {
    realDt = std::max(0.f, realDt);
    m_time.unscaledDeltaTime = realDt;
    m_time.unscaledTime += realDt;
    // The cap limits the game time a long stall adds: with a maximum of 0.1, a 2 second frame at
    // scale 0.5 moves the game by 0.05. The unscaled clock above takes the full 2 seconds.
    const float dt = std::min(realDt, m_time.maximumDeltaTime) * std::max(0.f, m_time.timeScale);
    m_time.time += dt;

    RunPendingStarts();

    // Physics steps on scaled time.
    m_accumulator += dt;
    const double step = m_time.fixedDeltaTime;
    if (step > 0.0) {
        // Takes as many whole steps as the saved time holds and keeps the rest: 0.05 s at a step
        // of 0.02 gives two steps and leaves 0.01. The tolerance keeps rounding from delaying a
        // step that is due.
        while (m_accumulator >= step - 1e-9) {
            m_accumulator -= step;
            m_time.inFixedStep = true;
            m_time.deltaTime = m_time.fixedDeltaTime;
            ForEachBehaviour(FIXED_PASS, &Component::FixedUpdate);
            ForEachSubsystem([&](Subsystem& s) { s.FixedStep(m_time.fixedDeltaTime); });
            m_time.fixedTime += step;
            ++m_time.fixedStepCount;
            ResumeRoutines(true);
            m_time.inFixedStep = false;
            // Components made in this step get their Start before the next one; ForEachBehaviour
            // passes over those not started.
            RunPendingStarts();
        }
    } else {
        m_accumulator = 0.0;
    }
    m_time.deltaTime = dt;

    ForEachSubsystem([](Subsystem& s) { s.Input(); });

    RunPendingStarts();
    ForEachBehaviour(UPDATE_PASS, &Component::Update);
    ResumeRoutines(false);
    ForEachSubsystem([](Subsystem& s) { s.Update(); });

    ForEachBehaviour(LATE_PASS, &Component::LateUpdate);
    ForEachSubsystem([](Subsystem& s) { s.LateUpdate(); });
    ForEachSubsystem([](Subsystem& s) { s.Render(); });

    ProcessDestroyQueue();
    m_scenes->ProcessPendingLoad();
    CompactBehaviours();
    // Moves on last, so a NextFrame wait begun in this frame wakes in the next one.
    ++m_time.frameCount;
}

template <class Fn>
void Runtime::ForEachSubsystem(Fn&& fn) {
    // A subsystem added during a phase (made on first use) joins from the next phase on; the
    // snapshot buffer is reused, so a steady frame does not allocate.
    m_phaseSubsystems.clear();
    for (const auto& s : m_subsystems) m_phaseSubsystems.push_back(s.get());
    for (Subsystem* s : m_phaseSubsystems) fn(*s);
}

void Runtime::ForEachBehaviour(int pass, void (Component::*hook)()) {
    // Behaviours made during the pass join from the next one on.
    const std::vector<Component*>& list = m_hookPasses[pass].behaviours;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // m_started is set in RunPendingStarts, so Update cannot come before Start. The null test
        // covers components unregistered during the pass.
        if (c && c->m_started && c->m_enableCalled) (c->*hook)();
    }
}

void Runtime::RunPendingStarts() {
    if (m_runningStarts) return;  // the running pass takes what a Start queues
    m_runningStarts = true;
    // Restores the state even if a Start throws; otherwise later calls would return at the guard
    // above for good.
    struct Done {
        Runtime& rt;
        ~Done() {
            rt.m_startBatch.clear();
            rt.m_runningStarts = false;
        }
    } done{*this};
    while (!m_pendingStarts.empty()) {
        // The two buffers trade places, so a steady frame allocates nothing.
        m_startBatch.swap(m_pendingStarts);
        for (auto& ref : m_startBatch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks: a component disabled before its Start is skipped, and
            // enabling it again can then queue it anew.
            c->m_startQueued = false;
            if (c->m_started || !c->m_enableCalled) continue;
            c->m_started = true;
            c->Start();
        }
        m_startBatch.clear();
    }
}

// ---- objects ---------------------------------------------------------------------------------

Scene* Runtime::CreateScene(const std::string& name, int buildIndex) {
    m_loaded.push_back(std::make_unique<Scene>(name, buildIndex));
    GameObject::HierarchyChanged();
    return m_loaded.back().get();
}

void Runtime::UnloadScene(Scene* scene) {
    if (!scene) return;
    // Every object hears OnDisable before any hears OnDestroy.
    std::vector<GameObject*> roots;
    for (auto& r : scene->m_roots) roots.push_back(r.get());
    for (GameObject* r : roots) DeactivateTree(r);
    for (GameObject* r : roots) DestroyObjectTree(r);
    scene->m_roots.clear();
    scene->m_loaded = false;
    for (auto& s : m_subsystems) s->SceneUnloaded(*scene);
    auto it = std::find_if(m_loaded.begin(), m_loaded.end(), [&](const auto& p) { return p.get() == scene; });
    if (it != m_loaded.end()) {
        if (m_activeScene == scene) m_activeScene = nullptr;
        m_loaded.erase(it);
    }
    GameObject::HierarchyChanged();
}

void Runtime::Register(Component* c) {
    if (!c->HasFrameHooks()) return;
    c->m_slot = m_behaviours.size();
    m_behaviours.push_back(c);
    for (int pass = 0; pass < HOOK_PASSES; ++pass) {
        if (!(c->m_frameHooks & (1u << pass))) continue;
        c->m_hookSlots[pass] = m_hookPasses[pass].behaviours.size();
        m_hookPasses[pass].behaviours.push_back(c);
    }
}

// Register tests bit 1 << pass, so the hook flags must line up with the pass numbers.
static_assert(FIXED_UPDATE_HOOK == 1 << 0 && UPDATE_HOOK == 1 << 1 && LATE_UPDATE_HOOK == 1 << 2);

namespace {
// Nulls the entry instead of erasing it, so indexes stay valid for a pass that is walking the
// list. The slot is checked against c, so a repeated call changes nothing.
void ClearSlot(std::vector<Component*>& list, size_t& slot, size_t& nulls, const Component* c) {
    if (slot < list.size() && list[slot] == c) {
        list[slot] = nullptr;
        ++nulls;
    }
    slot = SIZE_MAX;
}

// Drops the null entries once they are a quarter of the list; the order of the rest holds.
template <class SlotOf>
void Compact(std::vector<Component*>& list, size_t& nulls, SlotOf slotOf) {
    // Saves moving entries for a few gaps: 2 nulls among 9 stay (8 < 9), 3 are dropped (12).
    if (nulls == 0 || nulls * 4 < list.size()) return;
    size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        slotOf(c) = out;
        list[out++] = c;
    }
    list.resize(out);
    nulls = 0;
}
}  // namespace

void Runtime::Unregister(Component* c) {
    ClearSlot(m_behaviours, c->m_slot, m_nullBehaviours, c);
    for (int pass = 0; pass < HOOK_PASSES; ++pass)
        ClearSlot(m_hookPasses[pass].behaviours, c->m_hookSlots[pass], m_hookPasses[pass].nulls, c);
}

void Runtime::CompactBehaviours() {
    Compact(m_behaviours, m_nullBehaviours, [](Component* c) -> size_t& { return c->m_slot; });
    for (int pass = 0; pass < HOOK_PASSES; ++pass)
        Compact(m_hookPasses[pass].behaviours, m_hookPasses[pass].nulls,
                [pass](Component* c) -> size_t& { return c->m_hookSlots[pass]; });
}

// Lists parents before their children. With activeOnly an inactive object hides its whole subtree;
// only own flags are tested, so the caller must check what lies above the root.
static void CollectTree(GameObject* go, std::vector<GameObject*>& out, bool activeOnly) {
    if (activeOnly && !go->activeSelf()) return;
    out.push_back(go);
    for (const auto& child : go->children()) CollectTree(child.get(), out, activeOnly);
}

void Runtime::ActivateTrees(const std::vector<GameObject*>& roots) {
    const size_t from = m_walkRefs.size();
    TruncateOnExit keep{m_walkRefs, from};
    for (GameObject* root : roots) {
        if (!root->activeInHierarchy()) continue;
        const size_t tree = m_walkObjects.size();
        TruncateOnExit keepTree{m_walkObjects, tree};
        CollectTree(root, m_walkObjects, true);
        // Refs replace the raw pointers, since an Awake or OnEnable may destroy objects later in
        // the batch.
        for (size_t i = tree; i < m_walkObjects.size(); ++i) m_walkRefs.emplace_back(m_walkObjects[i]);
    }
    ActivateCollected(from);
}

void Runtime::ActivateTree(GameObject* root) {
    const size_t from = m_walkRefs.size();
    TruncateOnExit keep{m_walkRefs, from};
    if (!root->activeInHierarchy()) return;
    const size_t tree = m_walkObjects.size();
    {
        TruncateOnExit keepTree{m_walkObjects, tree};
        CollectTree(root, m_walkObjects, true);
        for (size_t i = tree; i < m_walkObjects.size(); ++i) m_walkRefs.emplace_back(m_walkObjects[i]);
    }
    ActivateCollected(from);
}

void Runtime::ActivateCollected(size_t from) {
    // Every Awake of the batch runs before any OnEnable. A callback may activate more (past the
    // batch's end) and so grow the scratch: entries are read by index.
    const size_t end = m_walkRefs.size();
    for (size_t k = from; k < end; ++k) {
        GameObject* g = m_walkRefs[k].Get();
        if (!g || !g->activeInHierarchy()) continue;
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            if (c->m_awoken) continue;
            // Marked first, so a nested activation reaching this component does not call Awake
            // twice.
            c->m_awoken = true;
            c->Awake();
        }
    }
    for (size_t k = from; k < end; ++k) {
        GameObject* g = m_walkRefs[k].Get();
        // Tested again because an Awake may have destroyed or deactivated the object.
        if (!g || !g->activeInHierarchy()) continue;
        for (size_t i = 0; i < g->m_components.size(); ++i) ComponentEnabledChanged(g->m_components[i].get());
    }
}

// Covers the whole tree, inactive parts too. Routines stop even on a disabled component, while
// OnDisable goes to those whose OnEnable has run.
void Runtime::DeactivateTree(GameObject* root) {
    const size_t from = m_walkObjects.size();
    TruncateOnExit keep{m_walkObjects, from};
    CollectTree(root, m_walkObjects, false);
    const size_t end = m_walkObjects.size();
    for (size_t k = from; k < end; ++k) {
        GameObject* g = m_walkObjects[k];
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            StopRoutinesOf(c);
            if (!c->m_enableCalled) continue;
            c->m_enableCalled = false;
            c->OnDisable();
        }
    }
}

// Brings up a single component. On an object still being built or inactive nothing happens:
// m_awoken stays false, and a later activation of the object does the work.
void Runtime::AwakeAndEnable(Component* c) {
    GameObject* g = c->m_gameObject;
    if (g->m_building || !g->activeInHierarchy()) return;
    if (!c->m_awoken) {
        c->m_awoken = true;
        c->Awake();
    }
    ComponentEnabledChanged(c);
}

// Brings the hooks in line with the wanted state, which needs both the component's own switch and
// an active object. Calling it again without a change does nothing.
void Runtime::ComponentEnabledChanged(Component* c) {
    GameObject* g = c->m_gameObject;
    if (!c->m_awoken || g->m_building) return;
    const bool shouldBeEnabled = c->m_enabled && g->activeInHierarchy();
    if (shouldBeEnabled && !c->m_enableCalled) {
        c->m_enableCalled = true;
        c->OnEnable();
        // OnEnable may have switched the component off again, hence the last test. Start is queued
        // for RunPendingStarts, not called on the spot.
        if (!c->m_started && !c->m_startQueued && c->m_enableCalled) {
            c->m_startQueued = true;
            m_pendingStarts.emplace_back(c);
        }
    } else if (!shouldBeEnabled && c->m_enableCalled) {
        c->m_enableCalled = false;
        c->OnDisable();
    }
}

void Runtime::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay <= 0.f) object->m_destroying = true;
    // Due on the game clock: a delay of 2 at time 10 gives 12, and a time scale of 0 holds it off.
    m_destroyQueue.push_back({Ref<Object>(object), m_time.time + std::max(0.f, delay)});
}

void Runtime::DestroyImmediate(Object* object) {
    if (object) DestroyNow(object);
}

void Runtime::ProcessDestroyQueue() {
    if (m_destroyQueue.empty()) return;
    // The due entries move to a buffer kept between frames (a destruction may queue more), the
    // rest close up in place: a frame with anything pending allocates nothing.
    size_t kept = 0;
    for (auto& p : m_destroyQueue) {
        if (p.at <= m_time.time + 1e-9) {
            m_destroyDue.push_back(std::move(p));
        } else {
            m_destroyQueue[kept++] = std::move(p);
        }
    }
    m_destroyQueue.erase(m_destroyQueue.begin() + static_cast<std::ptrdiff_t>(kept), m_destroyQueue.end());
    // The Ref reads null for an object queued twice or destroyed in the meantime.
    for (auto& p : m_destroyDue)
        if (Object* o = p.object.Get()) DestroyNow(o);
    m_destroyDue.clear();
}

void Runtime::DestroyObjectTree(GameObject* go) {
    const size_t from = m_walkComponents.size();
    {
        TruncateOnExit keep{m_walkComponents, from};
        {
            const size_t tree = m_walkObjects.size();
            TruncateOnExit keepTree{m_walkObjects, tree};
            CollectTree(go, m_walkObjects, false);
            for (size_t k = tree; k < m_walkObjects.size(); ++k) {
                GameObject* g = m_walkObjects[k];
                // Marked through the whole tree before the first OnDestroy, so callbacks can see
                // that the others are going too.
                g->m_destroying = true;
                for (auto& c : g->m_components)
                    if (c->m_awoken) m_walkComponents.emplace_back(c.get());
            }
        }
        const size_t end = m_walkComponents.size();
        for (size_t k = from; k < end; ++k)
            if (Component* c = m_walkComponents[k].Get()) {
                StopRoutinesOf(c);
                c->OnDestroy();
            }
    }
    std::unique_ptr<GameObject> owned = go->Detach();
    // A pooled template's instance waits for its next life instead.
    if (m_pool && m_pool->Keep(owned)) return;
    owned.reset();
}

void Runtime::DestroyNow(Object* object) {
    if (auto* go = TagCast<GameObject>(object)) {
        DeactivateTree(go);
        if (Ref<GameObject> alive(go); alive) DestroyObjectTree(go);
        return;
    }
    auto* c = TagCast<Component>(object);
    if (!c) return;
    if (TagCast<Transform>(c)) {
        Log::Warn("a Transform cannot be destroyed; destroy its GameObject");
        return;
    }
    // OnDisable and OnDestroy may themselves destroy this component, so the Ref is asked before it
    // is used again.
    Ref<Component> alive(c);
    StopRoutinesOf(c);
    if (c->m_enableCalled) {
        c->m_enableCalled = false;
        c->OnDisable();
    }
    if (alive && c->m_awoken) c->OnDestroy();
    if (!alive) return;
    auto& list = c->m_gameObject->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    // Every object is listed before the first call, so a callback may change the hierarchy.
    const size_t from = m_foundObjects.size();
    TruncateOnExit keep{m_foundObjects, from};
    auto visitScene = [&](const Scene& s) {
        for (const auto& r : s.roots()) CollectTree(r.get(), m_foundObjects, !includeInactive);
    };
    for (const auto& s : m_loaded) visitScene(*s);
    if (m_persistent) visitScene(*m_persistent);
    const size_t end = m_foundObjects.size();
    for (size_t i = from; i < end; ++i) fn(*m_foundObjects[i]);  // by index: a nested call may grow it
}

// Takes the first match in listing order: loaded scenes in turn, parents before children, the
// persistent scene last. The walk goes on after a match, but later ones are ignored.
GameObject* Runtime::Find(const std::string& name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (!found && g.name == name) found = &g;
    });
    return found;
}

GameObject* Runtime::FindWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (!found && g.tag == tag) found = &g;
    });
    return found;
}

// Reaches registered components whose OnEnable has run. They are listed as Refs first, since a
// handler may destroy some or register new ones.
void Runtime::SendApplicationFocus(bool focused) {
    std::vector<Ref<Component>> targets;
    for (Component* c : m_behaviours)
        if (c && c->m_enableCalled) targets.emplace_back(c);
    for (auto& r : targets)
        if (Component* c = r.Get()) c->OnApplicationFocus(focused);
}

void Runtime::SendApplicationQuit() {
    m_quitting = true;
    std::vector<Ref<Component>> targets;
    for (Component* c : m_behaviours)
        if (c && c->m_enableCalled) targets.emplace_back(c);
    for (auto& r : targets)
        if (Component* c = r.Get()) c->OnApplicationQuit();
}

// ---- routines --------------------------------------------------------------------------------

RoutineId Runtime::StartRoutine(Component* host, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!host || !host->m_gameObject->activeInHierarchy()) {
        Log::Warn("a routine cannot start on an inactive object (",
                  host ? host->m_gameObject->name : std::string("null"), ")");
        h.destroy();
        return 0;
    }
    std::unique_ptr<RoutineRecord> rec = NewRoutineRecord();
    rec->id = m_nextRoutine++;
    rec->host = host;
    rec->hostRaw = host;
    rec->handle = h;
    RoutineRecord* raw = rec.get();
    m_routines.push_back(std::move(rec));
    const RoutineId id = raw->id;
    Resume(*raw);
    return id;
}

// Runs an awaited routine on the host of the one running now. Called outside a routine it gets no
// host, and if still waiting it is ended by the next ResumeRoutines pass.
RoutineId Runtime::StartChildRoutine(Routine::Handle child, std::shared_ptr<bool> doneFlag) {
    Component* host = m_running ? m_running->host.Get() : nullptr;
    std::unique_ptr<RoutineRecord> rec = NewRoutineRecord();
    rec->id = m_nextRoutine++;
    rec->host = host;
    rec->hostRaw = host;
    rec->handle = child;
    rec->done = std::move(doneFlag);
    RoutineRecord* raw = rec.get();
    m_routines.push_back(std::move(rec));
    const RoutineId id = raw->id;
    // The parent is still running: resume the child from here, then restore the parent.
    RoutineRecord* parent = m_running;
    Resume(*raw);
    m_running = parent;
    return id;
}

// Runs the routine to its next wait or its end and returns whether it can go on. m_running is
// saved and restored because a resumed routine can start others inside this call.
bool Runtime::Resume(RoutineRecord& r) {
    RoutineRecord* previous = m_running;
    m_running = &r;
    // Cleared first, so a suspension that sets no wait reads as None and wakes in the next frame
    // pass.
    r.handle.promise().wait = {};
    r.handle.resume();
    m_running = previous;
    if (r.handle.done() || r.stopRequested) {
        r.handle.destroy();
        r.handle = nullptr;
        r.finished = true;
        if (r.done) *r.done = true;
    }
    return !r.finished;
}

void Runtime::ResumeRoutines(bool fixedStep) {
    using Kind = RoutineWait::Kind;
    // The size is read on each turn, so routines started during the pass are looked at in it too.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        RoutineRecord* r = m_routines[i].get();
        if (r->finished) continue;
        if (!r->host) {
            r->stopRequested = true;
        } else {
            const RoutineWait& w = r->handle.promise().wait;
            bool wake = false;
            if (fixedStep) {
                wake = w.kind == Kind::FixedStep;
            } else {
                switch (w.kind) {
                    // A wait begun in frame 7 wakes when the count reads 8.
                    case Kind::Frame: wake = m_time.frameCount > w.frame; break;
                    case Kind::GameTime: wake = m_time.time + 1e-9 >= w.until; break;
                    case Kind::RealTime: wake = m_time.unscaledTime + 1e-9 >= w.until; break;
                    case Kind::Until: wake = w.condition && w.condition(); break;
                    case Kind::None: wake = true; break;
                    default: break;
                }
            }
            if (wake) Resume(*r);
        }
        if (r->stopRequested && !r->finished) {
            r->handle.destroy();
            r->handle = nullptr;
            r->finished = true;
            if (r->done) *r->done = true;
        }
    }
    // Finished records wait for the next routine instead of going back to the heap.
    size_t kept = 0;
    // Closes the gaps in order, so routines keep resuming in the order they started. Records are
    // removed here alone; StopRoutine just marks them, since it may run inside the loop above.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (!m_routines[i]->finished) {
            if (kept != i) m_routines[kept] = std::move(m_routines[i]);
            ++kept;
        } else if (m_spareRoutines.size() < MAX_SPARE_ROUTINES) {
            m_spareRoutines.push_back(std::move(m_routines[i]));
        }
    }
    m_routines.resize(kept);
}

std::unique_ptr<Runtime::RoutineRecord> Runtime::NewRoutineRecord() {
    if (m_spareRoutines.empty()) return std::make_unique<RoutineRecord>();
    // A spare still holds its last host, flags and done pointer; the reset below keeps these out
    // of the new routine.
    std::unique_ptr<RoutineRecord> rec = std::move(m_spareRoutines.back());
    m_spareRoutines.pop_back();
    *rec = RoutineRecord{};
    return rec;
}

void Runtime::StopRoutine(RoutineId id) {
    for (auto& r : m_routines) {
        if (r->id != id || r->finished) continue;
        // A frame cannot be destroyed from inside itself, so the running routine is flagged and
        // Resume ends it at its next suspension.
        if (r.get() == m_running) {
            r->stopRequested = true;
        } else {
            r->handle.destroy();
            r->handle = nullptr;
            r->finished = true;
            // A stopped child counts as done, so the parent awaiting it goes on instead of waiting
            // for ever.
            if (r->done) *r->done = true;
        }
    }
}

void Runtime::StopRoutinesOf(const Component* host) {
    for (auto& r : m_routines)
        if (r->hostRaw == host && !r->finished) StopRoutine(r->id);
}

// Finished records can stay in the list until ResumeRoutines clears them out, so they are left out
// of the count.
size_t Runtime::RoutineCount() const {
    return static_cast<size_t>(
        std::count_if(m_routines.begin(), m_routines.end(), [](const auto& r) { return !r->finished; }));
}

}  // namespace engine
