/*
 * Runs the clock for the transitions. Begin resets the elapsed time and applies the start state,
 * Update adds frame time and applies eased progress once the delay has passed, and Complete
 * applies the end state, then calls Finished and the listeners.
 */
#include "engine/ui/transitions/UITransition.h"

#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

void UITransition::Fields(FieldVisitor& f) {
    f("m_Delay", m_Delay);
    f("m_Duration", m_Duration);
    f("m_Ease", m_Ease);
    f("m_UnscaledTime", m_UnscaledTime);
}

void UITransition::Recycle() {
    m_listeners.clear();
    m_nextId = 1;
    m_elapsed = 0.f;
    m_playing = false;
}

UITransition::ListenerId UITransition::AddCompleteListener(std::function<void()> fn) {
    m_listeners.push_back({m_nextId, std::move(fn)});
    return m_nextId++;
}

void UITransition::RemoveCompleteListener(ListenerId id) {
    std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
}

void UITransition::Begin() {
    m_elapsed = 0.f;
    m_playing = true;
    Apply(EvaluateTransitionEase(m_Ease, 0.f));
}

void UITransition::Complete() {
    if (!m_playing) return;
    // Cleared before the callbacks, so a Begin from Finished or a listener sets it again and the
    // new play goes on.
    m_playing = false;
    Apply(EvaluateTransitionEase(m_Ease, 1.f));
    Finished();
    // A listener may start another play or destroy this object: run a copy.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners) l.fn();
}

void UITransition::Update() {
    if (!m_playing) return;
    const Time& time = Runtime::Get().time();
    m_elapsed += m_UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    if (m_elapsed < m_Delay) return;
    // Waiting time is taken off: delay 0.2, duration 0.4 and 0.3 elapsed give t = 0.25. A zero
    // duration goes straight to the end.
    const float t = m_Duration > 0.f ? (m_elapsed - m_Delay) / m_Duration : 1.f;
    if (t >= 1.f - 1e-6f) {
        Complete();
        return;
    }
    Apply(EvaluateTransitionEase(m_Ease, t));
}

}  // namespace engine
