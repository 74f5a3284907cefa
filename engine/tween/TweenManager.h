#pragma once
// Runs every tween: a pool of tween records, advanced by game time and real time after every
// Update, and by the physics step just before the physics world moves. Kill and query by id or target.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Object;

class TweenManager final : public Subsystem {
public:
    TweenManager();
    ~TweenManager() override;

    // The current runtime's manager, added to it on first use.
    static TweenManager& Get();
    // The current runtime's manager, or null when it has none.
    static TweenManager* Find();

    // Physics-step tweens move before the physics world (Order 100) steps.
    int Order() const override { return -100; }
    void FixedStep(float dt) override;
    void Update() override;

    // A fresh record for a factory to fill in; it starts playing on the next update of its clock.
    Tween Create(TweenChannel channel, float duration);
    Sequence CreateSequence();
    // The live record behind a handle, or null.
    TweenRecord* Resolve(const Tween& handle);

    // Control, matching tweens inside sequences too. Kill returns how many it ended.
    int Kill(std::string_view id, bool complete = false);
    int Kill(int id, bool complete = false);
    int KillTarget(const Object* target, bool complete = false);
    int KillTarget(const void* key, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteAll();
    bool IsTweening(const Object* target) const;
    bool IsTweening(const void* key) const;
    // Tweens and sequences that have not ended (paused ones included), not counting the tweens
    // held inside sequences.
    int ActiveCount() const;
    int PlayingCount() const;

    // Handle operations (Tween and Sequence call these).
    void KillRecord(uint32_t index, bool complete);
    void CompleteRecord(uint32_t index);
    void ApplyFrom(uint32_t index);
    void SetUpdateMode(uint32_t index, UpdateMode mode);
    bool AddToSequence(uint32_t sequence, uint32_t child, float at, bool setsJoinPoint);
    void AddInterval(uint32_t sequence, float seconds, bool prepend);
    uint32_t serial() const { return m_serial; }

private:
    // What became of a record during an advance.
    enum class Outcome { Alive, Ended, TargetLost };
    // The clock is kept here too, so a pass skips other clocks' tweens without touching them.
    struct ActiveEntry {
        uint32_t index;
        uint32_t generation;
        UpdateMode mode;
    };
    static constexpr uint32_t CHUNK = 256;
    using Chunk = std::array<TweenRecord, CHUNK>;

    TweenRecord& Rec(uint32_t index) { return (*m_chunks[index / CHUNK])[index % CHUNK]; }
    const TweenRecord& Rec(uint32_t index) const { return (*m_chunks[index / CHUNK])[index % CHUNK]; }
    uint32_t Allocate();
    void Stamp(TweenRecord& r) const;
    void Release(uint32_t index);
    void Advance(float gameDt, float realDt, float fixedDt, bool fixedPass);
    void Compact();

    Outcome Goto(uint32_t index, double time, bool callbacks);
    Outcome GotoTweener(uint32_t index, double time, bool callbacks);
    Outcome GotoSequence(uint32_t index, double time, bool callbacks);
    Outcome SequenceLocal(uint32_t index, float local, bool callbacks);
    // After a tween or sequence moved to `time`: the update, step and complete callbacks when
    // `fire`, else only the bookkeeping of a silent or backward move.
    Outcome AfterStep(uint32_t index, uint32_t generation, double time, double full, int completed,
                      bool fire);
    Outcome RewindChildren(uint32_t index);
    void ResetFlags(uint32_t index);
    bool Alive(uint32_t index, uint32_t generation);
    void MarkKilled(uint32_t index);
    bool TargetLost(const TweenRecord& r) const;
    bool Matches(const TweenRecord& r, const void* key) const;
    template <class Pred>
    int KillWhere(Pred pred, bool complete);

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::vector<uint32_t> m_free;
    std::vector<ActiveEntry> m_active;  // top-level tweens in creation order
    uint32_t m_serial;
    int m_passDepth = 0;
    bool m_needsCompact = false;  // something was killed or moved into a sequence
};

}  // namespace engine
