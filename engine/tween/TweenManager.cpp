/*
 * Owns the tween records and moves them through time. Each frame or fixed step Advance walks the
 * active list, spends pauses and delays, and sends top-level tweens to their new time with Goto,
 * which writes a value for a plain tween or moves a sequence's children through SequenceLocal.
 * AfterStep then fires the callbacks. Callbacks may create, kill or complete tweens, so killing
 * only marks a record, liveness is checked again after a callback, and Compact frees marked
 * records once no pass is running. A generation number, raised on release, makes old handles and
 * list entries stale.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenChannels.h"

namespace engine {

namespace {

// Tells handles of one manager from those of another, even at the same address.
uint32_t g_nextSerial = 1;

constexpr double ENDLESS = std::numeric_limits<double>::infinity();

// A zero-length tween plays once whatever its loop count, so its full duration is 0 and never
// endless.
int LoopsOf(const TweenRecord& r) {
    return r.duration <= 0.f ? 1 : r.loops;
}
double FullDuration(const TweenRecord& r) {
    const int loops = LoopsOf(r);
    return loops < 0 ? ENDLESS : static_cast<double>(r.duration) * loops;
}

// Loop index, normalised time within it, and loops finished, at `time` (clamped to the full duration).
struct Place {
    int loop = 0;
    float norm = 0.f;
    int completed = 0;
};
// With duration 0.5 and 3 loops, time 0.75 gives loop 1, norm 0.5, completed 1. Time 1.5 would be
// loop 3 at norm 0, the start value of a loop that does not exist, so it becomes loop 2 at norm 1
// with 3 completed.
Place Locate(const TweenRecord& r, double time) {
    Place p;
    const int loops = LoopsOf(r);
    if (r.duration <= 0.f) {
        p.norm = 1.f;
        p.completed = 1;
        return p;
    }
    const double q = time / r.duration;
    p.loop = static_cast<int>(q);  // time is never negative
    p.completed = p.loop;
    if (loops >= 0 && p.loop >= loops) {
        p.loop = loops - 1;
        p.norm = 1.f;
        p.completed = loops;
        return p;
    }
    p.norm = static_cast<float>(q - p.loop);
    return p;
}

}  // namespace

TweenManager::TweenManager() : m_serial(g_nextSerial++) {}
TweenManager::~TweenManager() = default;

// Adds the manager to the runtime on first use; Find never does, so a late call on an old handle
// cannot bring one into being.
TweenManager& TweenManager::Get() {
    Runtime& rt = Runtime::Get();
    if (auto* m = rt.GetSubsystem<TweenManager>()) return *m;
    return *rt.AddSubsystem(std::make_unique<TweenManager>());
}

TweenManager* TweenManager::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<TweenManager>() : nullptr;
}

// ---- pool ------------------------------------------------------------------------------------

uint32_t TweenManager::Allocate() {
    if (m_free.empty()) {
        // Chunks are held by pointer, so growing the pool moves no record and a TweenRecord
        // reference stays valid while a callback creates more tweens.
        const uint32_t base = static_cast<uint32_t>(m_chunks.size()) * CHUNK;
        m_chunks.push_back(std::make_unique<Chunk>());
        m_free.reserve(m_free.size() + CHUNK);
        for (uint32_t i = CHUNK; i-- > 0;) m_free.push_back(base + i);
    }
    const uint32_t index = m_free.back();
    m_free.pop_back();
    Rec(index).inUse = true;
    return index;
}

void TweenManager::Release(uint32_t index) {
    TweenRecord& r = Rec(index);
    if (!r.inUse) return;
    for (uint32_t c : r.children) Release(c);
    // Back to defaults, keeping the memory of the containers for the next tween.
    std::vector<uint32_t> children = std::move(r.children);
    children.clear();
    TweenPath path = std::move(r.path);
    path.Clear();
    std::string id = std::move(r.stringId);
    id.clear();
    // The raised generation outlives the reset; without it an old handle would match the next
    // tween placed in this slot.
    const uint32_t generation = r.generation + 1;
    r = TweenRecord{};
    r.generation = generation;
    r.children = std::move(children);
    r.path = std::move(path);
    r.stringId = std::move(id);
    m_free.push_back(index);
}

void TweenManager::Stamp(TweenRecord& r) const {
    const Time& time = Runtime::Get().time();
    r.madeAtGameTime = time.time;
    r.madeAtRealTime = time.unscaledTime;
    r.madeAtStep = time.fixedStepCount;
    r.madeInStep = time.inFixedStep;
}

Tween TweenManager::Create(TweenChannel channel, float duration) {
    const uint32_t index = Allocate();
    TweenRecord& r = Rec(index);
    Stamp(r);
    r.channel = channel;
    // A negative, infinite or NaN length becomes 0, which ends on the first step it plays.
    r.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
    m_active.push_back({index, r.generation, UpdateMode::Game});
    return Tween(index, r.generation, m_serial);
}

Sequence TweenManager::CreateSequence() {
    const uint32_t index = Allocate();
    TweenRecord& r = Rec(index);
    Stamp(r);
    r.isSequence = true;
    // Linear leaves the sequence's local time equal to its real progress, so children keep their
    // own pace unless SetEase changes it.
    r.ease = Ease::Linear;
    m_active.push_back({index, r.generation, UpdateMode::Game});
    return Sequence(index, r.generation, m_serial);
}

TweenRecord* TweenManager::Resolve(const Tween& handle) {
    if (handle.m_owner != m_serial || handle.m_index >= m_chunks.size() * CHUNK) return nullptr;
    TweenRecord& r = Rec(handle.m_index);
    return (r.inUse && !r.killed && r.generation == handle.m_generation) ? &r : nullptr;
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) {
    const TweenRecord& r = Rec(index);
    return r.inUse && !r.killed && r.generation == generation;
}

// ---- the frame -------------------------------------------------------------------------------

void TweenManager::FixedStep(float dt) {
    Advance(0.f, 0.f, dt, true);
}

void TweenManager::Update() {
    const Time& time = Runtime::Get().time();
    Advance(time.deltaTime, time.unscaledDeltaTime, 0.f, false);
}

void TweenManager::Advance(float gameDt, float realDt, float fixedDt, bool fixedPass) {
    const Time& time = Runtime::Get().time();
    ++m_passDepth;
    // Tweens made by callbacks during this pass start on the next one.
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a callback may add tweens and reallocate m_active.
        const ActiveEntry entry = m_active[i];
        if (fixedPass != (entry.mode == UpdateMode::Physics)) continue;
        TweenRecord& r = Rec(entry.index);
        if (r.generation != entry.generation || !r.inUse || r.killed || r.parent != TWEEN_NONE) continue;
        if (r.paused || r.delayElapsed < r.delay) {
            // Paused or waiting tweens end as soon as their target is gone, too.
            if (TargetLost(r)) {
                MarkKilled(entry.index);
                continue;
            }
            if (r.paused) continue;
        }
        float dt = fixedPass ? fixedDt : (r.updateMode == UpdateMode::Real ? realDt : gameDt);
        if (r.fresh) {
            // A tween made during this frame (or step) starts its clock where it was made.
            r.fresh = false;
            if (fixedPass) {
                if (r.madeInStep && r.madeAtStep == time.fixedStepCount) continue;
            } else {
                const double now = r.updateMode == UpdateMode::Real ? time.unscaledTime : time.time;
                const double made = r.updateMode == UpdateMode::Real ? r.madeAtRealTime : r.madeAtGameTime;
                // Caps the first advance at the time since creation. Made at 10.00 and first seen
                // at 10.00 it moves by 0; seen at 10.02 in a 0.02 s frame it gets the full 0.02.
                dt = static_cast<float>(std::clamp(now - made, 0.0, static_cast<double>(dt)));
            }
        }
        if (r.delayElapsed < r.delay) {
            r.delayElapsed += dt;
            if (r.delayElapsed < r.delay) continue;
            // The part of the frame past the delay is played: 0.09 waited of 0.10 plus a 0.03
            // frame leaves 0.02.
            dt = r.delayElapsed - r.delay;
            r.delayElapsed = r.delay;
        }
        if (Goto(entry.index, r.elapsed + dt, true) == Outcome::Alive && r.complete) MarkKilled(entry.index);
    }
    --m_passDepth;
    if (m_passDepth == 0 && m_needsCompact) Compact();
}

void TweenManager::Compact() {
    // Records are freed only here, never while a callback of theirs may be running.
    size_t out = 0;
    for (size_t i = 0; i < m_active.size(); ++i) {
        const ActiveEntry entry = m_active[i];
        TweenRecord& r = Rec(entry.index);
        if (r.generation != entry.generation || !r.inUse) continue;
        // Only the entry goes; the record belongs to the sequence and is released with it.
        if (r.parent != TWEEN_NONE) continue;  // its sequence drives it now
        if (r.killed) {
            Release(entry.index);
            continue;
        }
        m_active[out++] = entry;
    }
    m_active.resize(out);
    m_needsCompact = false;
}

// ---- playing ---------------------------------------------------------------------------------

bool TweenManager::TargetLost(const TweenRecord& r) const {
    return (r.hasTarget && !r.target.Get()) || (r.hasTransform && !r.transform.Get());
}

TweenManager::Outcome TweenManager::Goto(uint32_t index, double time, bool callbacks) {
    TweenRecord& r = Rec(index);
    if (r.killed) return Outcome::Ended;
    // Checked before each move, since Startup and Apply use the transform without testing it.
    if (TargetLost(r)) {
        MarkKilled(index);
        return Outcome::TargetLost;
    }
    return r.isSequence ? GotoSequence(index, time, callbacks) : GotoTweener(index, time, callbacks);
}

TweenManager::Outcome TweenManager::GotoTweener(uint32_t index, double time, bool callbacks) {
    TweenRecord& r = Rec(index);
    const uint32_t generation = r.generation;
    if (!r.started) {
        // The start is read on the first move, after the delay, so a tween begins from whatever
        // value the target holds by then.
        TweenChannels::Startup(r, false);
        r.started = true;
    }
    const double full = FullDuration(r);
    time = std::clamp(time, 0.0, full);
    const Place place = Locate(r, time);
    const int loop = place.loop;
    const float norm = place.norm;
    // Odd yoyo loops feed the ease mirrored progress: duration 1 at time 1.25 is loop 1, norm
    // 0.25, evaluated at 0.75.
    const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float e = Evaluate(r.ease, backwards ? 1.f - norm : norm, r.overshoot, r.period);
    TweenChannels::Apply(r, e, r.loopType == LoopType::Incremental ? loop : 0);

    // Compared before elapsed is overwritten. Equal times count as forward, so a zero-length tween
    // at time 0 still fires its callbacks.
    const bool forward = time >= r.elapsed;
    r.elapsed = time;
    return AfterStep(index, generation, time, full, place.completed, callbacks && forward);
}

TweenManager::Outcome TweenManager::GotoSequence(uint32_t index, double time, bool callbacks) {
    TweenRecord& r = Rec(index);
    const uint32_t generation = r.generation;
    r.started = true;
    const double full = FullDuration(r);
    time = std::clamp(time, 0.0, full);
    const Place place = Locate(r, time);
    const int loop = place.loop;
    const float norm = place.norm;
    const int previousLoop = Locate(r, r.elapsed).loop;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    auto localAt = [&](int l, float n) {
        const float eased = r.ease == Ease::Linear ? n : Evaluate(r.ease, n, r.overshoot, r.period);
        return r.duration * ((yoyo && l % 2 == 1) ? 1.f - eased : eased);
    };

    const bool forward = time >= r.elapsed;
    if (callbacks && forward) {
        // Each loop boundary crossed: finish the loop, then set up the next one.
        for (int l = previousLoop; l < loop; ++l) {
            Outcome o = SequenceLocal(index, localAt(l, 1.f), true);
            if (o != Outcome::Alive) return o;
            // Counted here so that AfterStep does not fire these steps a second time; it is left
            // with the final loop's end.
            ++r.stepsFired;
            if (r.onStepComplete) {
                r.onStepComplete();
                if (!Alive(index, generation)) return Outcome::Ended;
            }
            if (!yoyo) {
                // Restart: put every tween back to its start values, last first.
                o = RewindChildren(index);
                if (o != Outcome::Alive) return o;
            } else if ((l + 1) % 2 == 0) {
                // Back at the start after an out-and-back pair. Zero-length children never get
                // elapsed above 0, so moving backwards does not clear their flags; without this
                // they would fire in the first pair only.
                for (uint32_t c : r.children) ResetFlags(c);
            }
        }
    }
    Outcome o = SequenceLocal(index, localAt(loop, norm), callbacks && forward);
    if (o != Outcome::Alive) return o;
    r.elapsed = time;
    return AfterStep(index, generation, time, full, place.completed, callbacks && forward);
}

TweenManager::Outcome TweenManager::AfterStep(uint32_t index, uint32_t generation, double time, double full,
                                              int completed, bool fire) {
    TweenRecord& r = Rec(index);
    if (!fire) {
        r.stepsFired = std::min(r.stepsFired, completed);
        if (time < full) r.complete = false;
        return Outcome::Alive;
    }
    if (r.onUpdate) {
        r.onUpdate();
        if (!Alive(index, generation)) return Outcome::Ended;
    }
    // A long frame can finish several loops: an endless tween of 0.1 s moved from 0 to 0.35 calls
    // onStepComplete 3 times.
    while (Rec(index).stepsFired < completed) {
        TweenRecord& now = Rec(index);
        ++now.stepsFired;
        if (now.onStepComplete) {
            now.onStepComplete();
            if (!Alive(index, generation)) return Outcome::Ended;
        }
    }
    TweenRecord& last = Rec(index);
    if (time >= full && !last.complete) {
        // Set before the callback, so a Complete() made inside it does not fire onComplete again.
        last.complete = true;
        if (last.onComplete) {
            last.onComplete();
            if (!Alive(index, generation)) return Outcome::Ended;
        }
    }
    return Outcome::Alive;
}

TweenManager::Outcome TweenManager::SequenceLocal(uint32_t index, float local, bool callbacks) {
    TweenRecord& r = Rec(index);
    const uint32_t generation = r.generation;
    const bool forward = local >= r.localTime;
    r.localTime = local;
    const size_t n = r.children.size();
    for (size_t k = 0; k < n; ++k) {
        // Backwards runs last child first, so where several drive one property the earliest one
        // writes last and its start value stands.
        const uint32_t c = r.children[forward ? k : n - 1 - k];
        TweenRecord& child = Rec(c);
        if (child.killed) continue;
        // A child's delay is part of its position, not counted down: local 1.0 with start 0.4 and
        // delay 0.1 puts it at 0.5.
        const double t = static_cast<double>(local) - (child.startInParent + child.delay);
        Outcome o = Outcome::Alive;
        // Children not yet started are left alone here, since a move would capture their start
        // values too early.
        if (t < 0.0) {
            // Not reached (or left behind going backwards): back at its start values.
            if (child.started && child.elapsed > 0.0) o = Goto(c, 0.0, false);
        } else {
            // A child whose end was passed is still sent to it, so a step that jumps right over a
            // short tween leaves its end value and fires its callbacks.
            o = Goto(c, std::min(t, FullDuration(child)), callbacks && forward);
        }
        if (o == Outcome::TargetLost) {
            // A sequence whose target is gone ends quietly, like a single tween.
            MarkKilled(index);
            return Outcome::TargetLost;
        }
        if (!Alive(index, generation)) return Outcome::Ended;
    }
    return Outcome::Alive;
}

TweenManager::Outcome TweenManager::RewindChildren(uint32_t index) {
    TweenRecord& r = Rec(index);
    for (size_t k = r.children.size(); k-- > 0;) {
        const uint32_t c = r.children[k];
        TweenRecord& child = Rec(c);
        if (child.killed) continue;
        if (child.started && Goto(c, 0.0, false) == Outcome::TargetLost) {
            MarkKilled(index);
            return Outcome::TargetLost;
        }
        ResetFlags(c);
    }
    // With the playhead at 0 the next SequenceLocal counts as forwards and may fire callbacks.
    r.localTime = 0.f;
    return Outcome::Alive;
}

void TweenManager::ResetFlags(uint32_t index) {
    TweenRecord& r = Rec(index);
    r.complete = false;
    r.stepsFired = 0;
    for (uint32_t c : r.children) ResetFlags(c);
}

// ---- control ---------------------------------------------------------------------------------

void TweenManager::MarkKilled(uint32_t index) {
    TweenRecord& r = Rec(index);
    r.killed = true;
    m_needsCompact = true;
    for (uint32_t c : r.children) MarkKilled(c);
}

void TweenManager::KillRecord(uint32_t index, bool complete) {
    // A child cannot be completed alone, as its time is set by its sequence; it is cut out and the
    // sequence plays on.
    if (complete && Rec(index).parent == TWEEN_NONE) {
        CompleteRecord(index);
        return;
    }
    MarkKilled(index);
}

void TweenManager::CompleteRecord(uint32_t index) {
    TweenRecord& r = Rec(index);
    if (!r.inUse || r.killed || r.parent != TWEEN_NONE || r.completing) return;
    const uint32_t generation = r.generation;
    // An endless tween is given an end at the current loop: elapsed 2.3 with duration 1 sets loops
    // to 3.
    if (r.loops < 0 && r.duration > 0.f) r.loops = static_cast<int>(std::floor(r.elapsed / r.duration)) + 1;
    r.delayElapsed = r.delay;
    r.completing = true;
    ++m_passDepth;
    Goto(index, FullDuration(r), true);
    --m_passDepth;
    r.completing = false;
    if (Alive(index, generation)) MarkKilled(index);
}

void TweenManager::ApplyFrom(uint32_t index) {
    TweenRecord& r = Rec(index);
    if (r.started || r.isSequence || TargetLost(r)) return;
    TweenChannels::Startup(r, true);
    // Startup must not run again on the first move: the target already shows the given value,
    // which would be read as the wrong start.
    r.started = true;
    TweenChannels::Apply(r, Evaluate(r.ease, 0.f, r.overshoot, r.period), 0);
}

// The mode is stored twice, in the record for the choice of clock and in the active entry for the
// pass filter; both must agree.
void TweenManager::SetUpdateMode(uint32_t index, UpdateMode mode) {
    Rec(index).updateMode = mode;
    // Set just after the tween is made, so its entry is almost always the last.
    for (size_t i = m_active.size(); i-- > 0;)
        if (m_active[i].index == index && m_active[i].generation == Rec(index).generation) {
            m_active[i].mode = mode;
            return;
        }
}

bool TweenManager::AddToSequence(uint32_t sequence, uint32_t child, float at, bool setsJoinPoint) {
    TweenRecord& s = Rec(sequence);
    TweenRecord& c = Rec(child);
    // A tween that used From counts as fresh although it is marked started, because its clock has
    // not moved.
    const bool childFresh = c.inUse && !c.killed && c.parent == TWEEN_NONE && c.elapsed == 0.0 &&
                            c.delayElapsed == 0.f && !c.complete;
    // A sequence already nested cannot grow, as its length has been counted into its parent.
    if (sequence == child || !s.isSequence || s.started || s.parent != TWEEN_NONE || !childFresh) {
        Log::Warn("Tween sequence: a tween can join only one sequence, before either has started");
        return false;
    }
    if (c.loops < 0) c.loops = 1;  // an endless tween would never let the sequence go on
    at = std::max(0.f, at);
    c.parent = sequence;
    c.startInParent = at;
    m_needsCompact = true;
    const float begin = at + c.delay;
    // Children stay sorted by when they begin playing; equal times keep the order of adding, which
    // decides who writes last.
    auto it = s.children.begin();
    while (it != s.children.end() && Rec(*it).startInParent + Rec(*it).delay <= begin) ++it;
    s.children.insert(it, child);
    s.duration = std::max(s.duration, at + c.SpanInParent());
    if (setsJoinPoint) s.lastStart = at;
    return true;
}

void TweenManager::AddInterval(uint32_t sequence, float seconds, bool prepend) {
    TweenRecord& s = Rec(sequence);
    // Written this way round so that NaN is refused as well.
    if (!s.isSequence || s.started || !(seconds > 0.f)) return;
    if (prepend) {
        // The shift is the same for each child, so the order holds, and moving lastStart keeps a
        // later Join aligned with the same tween.
        for (uint32_t c : s.children) Rec(c).startInParent += seconds;
        s.lastStart += seconds;
    }
    s.duration += seconds;
}

bool TweenManager::Matches(const TweenRecord& r, const void* key) const {
    // A null key would match tweens whose target was set to null. Testing TargetLost keeps a new
    // object at a reused address from matching an old tween.
    return r.inUse && !r.killed && key != nullptr && r.targetKey == key && !TargetLost(r);
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
    int count = 0;
    // Only top-level tweens complete (with their callbacks); a match inside a sequence is cut out
    // of it quietly and the sequence plays on. Tweens made by those callbacks are not visited.
    auto visit = [&](auto& self, uint32_t index) -> void {
        const TweenRecord& r = Rec(index);
        if (r.killed) return;
        if (pred(r)) {
            KillRecord(index, complete);
            ++count;
            return;
        }
        for (uint32_t c : r.children) self(self, c);
    };
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        const ActiveEntry entry = m_active[i];
        const TweenRecord& r = Rec(entry.index);
        // Children are reached through their sequence, so a leftover entry of theirs is skipped
        // and none is counted twice.
        if (r.generation == entry.generation && r.inUse && r.parent == TWEEN_NONE) visit(visit, entry.index);
    }
    return count;
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillWhere([&](const TweenRecord& r) { return r.hasStringId && r.stringId == id; }, complete);
}

int TweenManager::Kill(int id, bool complete) {
    return KillWhere([&](const TweenRecord& r) { return r.hasIntId && r.intId == id; }, complete);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    return KillTarget(static_cast<const void*>(target), complete);
}

int TweenManager::KillTarget(const void* key, bool complete) {
    return KillWhere([&](const TweenRecord& r) { return Matches(r, key); }, complete);
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        const ActiveEntry entry = m_active[i];
        const TweenRecord& r = Rec(entry.index);
        if (r.generation != entry.generation || !r.inUse || r.killed || r.parent != TWEEN_NONE) continue;
        KillRecord(entry.index, complete);
        ++count;
    }
    return count;
}

int TweenManager::CompleteAll() {
    return KillAll(true);
}

bool TweenManager::IsTweening(const Object* target) const {
    return IsTweening(static_cast<const void*>(target));
}

// Paused and waiting tweens count too, as do live children of a sequence, but not once their
// sequence is killed.
bool TweenManager::IsTweening(const void* key) const {
    auto visit = [&](auto& self, uint32_t index) -> bool {
        const TweenRecord& r = Rec(index);
        if (r.killed) return false;
        if (Matches(r, key)) return true;
        for (uint32_t c : r.children)
            if (self(self, c)) return true;
        return false;
    };
    for (const ActiveEntry& e : m_active) {
        const TweenRecord& r = Rec(e.index);
        if (r.generation == e.generation && r.inUse && r.parent == TWEEN_NONE && visit(visit, e.index))
            return true;
    }
    return false;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const ActiveEntry& e : m_active) {
        const TweenRecord& r = Rec(e.index);
        if (r.generation == e.generation && r.inUse && !r.killed && r.parent == TWEEN_NONE) ++count;
    }
    return count;
}

// A tween waiting out its delay counts as playing.
int TweenManager::PlayingCount() const {
    int count = 0;
    for (const ActiveEntry& e : m_active) {
        const TweenRecord& r = Rec(e.index);
        if (r.generation == e.generation && r.inUse && !r.killed && r.parent == TWEEN_NONE && !r.paused)
            ++count;
    }
    return count;
}

}  // namespace engine
