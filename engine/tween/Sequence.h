#pragma once
// A weak handle to a sequence: a timeline of tweens, intervals and callbacks played as one tween.
// Build it in the frame it is made, giving each tween its delay and loops before adding it; tweens
// put into a sequence are driven by it from then on (their own clock and pause no longer apply).
// Callbacks and completions inside it run when its time passes them going forwards.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // Adds at the end of the sequence.
    Sequence& Append(const Tween& tween);
    // Adds at the start of the tween appended or inserted last.
    Sequence& Join(const Tween& tween);
    // Adds at `seconds` from the start.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything in the sequence later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);

    // The shared settings, returning the sequence so chains keep their type.
    Sequence& SetEase(Ease ease, float overshootOrAmplitude = EASE_DEFAULT_PARAM, float period = 0.f) {
        Tween::SetEase(ease, overshootOrAmplitude, period);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetId(std::string_view id) {
        Tween::SetId(id);
        return *this;
    }
    Sequence& SetId(int id) {
        Tween::SetId(id);
        return *this;
    }
    Sequence& SetUpdate(UpdateMode mode) {
        Tween::SetUpdate(mode);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetTarget(Object* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetTarget(const void* key) {
        Tween::SetTarget(key);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnStepComplete(std::function<void()> fn) {
        Tween::OnStepComplete(std::move(fn));
        return *this;
    }
    Sequence& Pause() {
        Tween::Pause();
        return *this;
    }
    Sequence& Play() {
        Tween::Play();
        return *this;
    }

private:
    friend class TweenManager;
    Sequence(uint32_t index, uint32_t generation, uint32_t owner) : Tween(index, generation, owner) {}
};

}  // namespace engine
