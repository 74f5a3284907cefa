#pragma once
// Base of the UI transitions: a start delay, a duration and an ease, run in Update on scaled or
// unscaled time (menus keep moving while the game is paused), and completion listeners that
// hear the end of each play.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/transitions/TransitionEase.h"

namespace engine {

class UITransition : public Component {
public:
    using ListenerId = uint64_t;

    float delay() const { return m_Delay; }
    // Takes effect for a play that is still waiting, too.
    void SetDelay(float seconds) { m_Delay = seconds; }
    float duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    TransitionEase ease() const { return m_Ease; }
    void SetEase(TransitionEase e) { m_Ease = e; }
    bool unscaledTime() const { return m_UnscaledTime; }
    void SetUnscaledTime(bool on) { m_UnscaledTime = on; }
    bool isPlaying() const { return m_playing; }

    ListenerId AddCompleteListener(std::function<void()> onComplete);
    void RemoveCompleteListener(ListenerId id);
    // Ends the current play at once, in its final state, and tells the listeners.
    void Complete();

    void Update() override;
    void Fields(FieldVisitor& f) override;
    void Recycle() override;

protected:
    // Starts (or restarts) a play from its beginning state.
    void Begin();
    void Stop() { m_playing = false; }
    // The state at eased progress (0 the start, 1 the end; Back eases overshoot).
    virtual void Apply(float eased) = 0;
    // After the final Apply, before the listeners hear it.
    virtual void Finished() {}

    float m_Delay = 0.f;
    float m_Duration = 0.3f;
    TransitionEase m_Ease = TransitionEase::OutQuad;
    bool m_UnscaledTime = true;

private:
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    std::vector<Listener> m_listeners;
    ListenerId m_nextId = 1;
    float m_elapsed = 0.f;
    bool m_playing = false;
};

}  // namespace engine
