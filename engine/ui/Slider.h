#pragma once
// A value between min and max shown by a fill and a handle (left to right), and set by a drag
// when interactable. Listeners hear every change of value.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/UIChanges.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class Slider final : public Component, public LayoutController, public PointerHandler {
public:
    using ListenerId = uint64_t;

    float minValue() const { return m_MinValue; }
    float maxValue() const { return m_MaxValue; }
    void SetRange(float minValue, float maxValue);
    float value() const { return m_Value; }
    // Clamped to the range (and rounded with whole numbers); listeners hear a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 at min.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(LerpUnclamped(m_MinValue, m_MaxValue, Clamp01(t))); }
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on) {
        m_WholeNumbers = on;
        NoteUIChange(this);
    }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on) {
        m_Interactable = on;
        NoteUIChange(this);
    }
    void SetFillRect(RectTransform* r) {
        m_FillRect = r;
        NoteUIChange(this);
    }
    void SetHandleRect(RectTransform* r) {
        m_HandleRect = r;
        NoteUIChange(this);
    }

    ListenerId AddListener(std::function<void(float)> onValueChanged);
    void RemoveListener(ListenerId id);

    void ApplyLayout(const Rect& ownRect) override;
    void OnPointerDown(const Finger& f) override { DragTo(f); }
    void OnPointerDrag(const Finger& f) override { DragTo(f); }
    void Fields(FieldVisitor& f) override;

private:
    float Clean(float v) const;
    void DragTo(const Finger& f);

    float m_MinValue = 0.f;
    float m_MaxValue = 1.f;
    float m_Value = 0.f;
    bool m_WholeNumbers = false;
    bool m_Interactable = true;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    struct Listener {
        ListenerId id;
        std::function<void(float)> fn;
    };
    std::vector<Listener> m_listeners;
    ListenerId m_nextId = 1;
};

}  // namespace engine
