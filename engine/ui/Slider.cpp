/*
 * Keeps a value within a range, shows it through anchors and takes it from a finger. A drag
 * becomes a fraction of the track, SetNormalizedValue maps that to the range, and SetValue cleans
 * it and tells the listeners. The next ApplyLayout moves the fill and handle to match.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(Slider)

void Slider::Fields(FieldVisitor& f) {
    f("m_MinValue", m_MinValue);
    f("m_MaxValue", m_MaxValue);
    f("m_Value", m_Value);
    f("m_WholeNumbers", m_WholeNumbers);
    f("m_Interactable", m_Interactable);
    f("m_FillRect", m_FillRect);
    f("m_HandleRect", m_HandleRect);
    // Clean uses the range and the whole-number flag, so this must follow their reads. Listeners
    // are not called.
    if (f.reading()) m_Value = Clean(m_Value);
}

void Slider::SetRange(float minValue, float maxValue) {
    m_MinValue = minValue;
    m_MaxValue = maxValue;
    NoteUIChange(this);
    // Fits the old value to the new range: 8 becomes 5 in 0 to 5, and listeners hear it.
    SetValue(m_Value);
}

float Slider::Clean(float v) const {
    // Sorted because the range may run backwards; from 10 to 0, a value of 8 still normalises to
    // -2 / -10 = 0.2.
    const float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    v = Clamp(v, lo, hi);
    return m_WholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    m_Value = Clean(v);
    NoteUIChange(this);
}

void Slider::SetValue(float v) {
    v = Clean(v);
    // Also ends the echo when a listener sets the same value again.
    if (v == m_Value) return;
    m_Value = v;
    NoteUIChange(this);
    // A listener may add or remove listeners: run a copy.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners) l.fn(m_Value);
}

float Slider::normalizedValue() const {
    if (m_MaxValue == m_MinValue) return 0.f;
    return Clamp01((m_Value - m_MinValue) / (m_MaxValue - m_MinValue));
}

Slider::ListenerId Slider::AddListener(std::function<void(float)> fn) {
    m_listeners.push_back({m_nextId, std::move(fn)});
    return m_nextId++;
}

void Slider::RemoveListener(ListenerId id) {
    std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
}

void Slider::ApplyLayout(const Rect&) {
    const float t = normalizedValue();
    if (RectTransform* fill = m_FillRect.Get()) fill->SetAnchors(Vec2(0.f), Vec2(t, 1.f));
    // Both x anchors meet at the value, so the handle keeps its own width while its height follows
    // the parent.
    if (RectTransform* handle = m_HandleRect.Get()) handle->SetAnchors(Vec2(t, 0.f), Vec2(t, 1.f));
}

void Slider::DragTo(const Finger& f) {
    if (!m_Interactable) return;
    // Along the handle's track when there is one, else along the slider's own rect.
    const RectTransform* track = GetComponent<RectTransform>();
    if (RectTransform* handle = m_HandleRect.Get())
        if (GameObject* p = handle->gameObject()->parent())
            if (auto* rt = p->GetComponent<RectTransform>()) track = rt;
    if (!track) return;
    const Rect r = track->ScreenRect();
    if (r.width() <= 0.f) return;
    // A finger at 150 on a track from 100 to 300 gives 0.25; past the ends the fraction is
    // clamped.
    SetNormalizedValue((f.screenPosition.x - r.min.x) / r.width());
}

}  // namespace engine
