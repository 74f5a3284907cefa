#pragma once
// A weak handle to a running tween, with the fluent settings:
//   Tweens::Move(transform, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(fn);
// The handle stays safe to use after the tween ends: every call then does nothing.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class TweenManager;
struct TweenRecord;

class Tween {
public:
    Tween() = default;

    // Settings; call them in the frame the tween is made (before it starts).
    Tween& SetEase(Ease ease, float overshootOrAmplitude = EASE_DEFAULT_PARAM, float period = 0.f);
    // Seconds to wait before starting (once, not per loop).
    Tween& SetDelay(float seconds);
    Tween& SetId(std::string_view id);
    Tween& SetId(int id);
    Tween& SetUpdate(UpdateMode mode);
    // Number of loops (-1: endless) and how they follow each other.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value ("by" instead of "to").
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value to the target's current value; jumps there at once.
    // Call SetRelative first when the given value is an offset.
    Tween& From();
    // What kill-by-target and IsTweening match; a destroyed Object ends the tween quietly.
    Tween& SetTarget(Object* target);
    // A target that is not an engine Object (a material): matched by address only.
    Tween& SetTarget(const void* key);

    // Callbacks: at the end of all loops, after every update, at the end of every loop.
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);

    Tween& Pause();
    Tween& Play();
    // Alive and not paused.
    bool IsPlaying() const;
    // Not yet finished or killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Stops the tween where it is; no callbacks run. With complete, it first jumps to the end.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop when endless), runs the callbacks, ends.
    void Complete();

    // Seconds of one loop, or of all loops (endless: one loop); no delay.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, across loops.
    float Elapsed() const;
    int CompletedLoops() const;

    bool operator==(const Tween& o) const {
        return m_index == o.m_index && m_generation == o.m_generation && m_owner == o.m_owner;
    }

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation, uint32_t owner)
        : m_index(index), m_generation(generation), m_owner(owner) {}
    // The live record, or null once the tween has ended (or its runtime is gone).
    TweenRecord* Record() const;
    TweenManager* Manager() const;

    uint32_t m_index = 0xffffffffu;
    uint32_t m_generation = 0;
    uint32_t m_owner = 0;
};

}  // namespace engine
