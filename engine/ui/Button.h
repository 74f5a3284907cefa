#pragma once
// A touchable UI element: a click is a finger that goes down and comes up over it. Listeners are
// added from code; the target graphic shows a pressed and a disabled tint.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

class Button final : public Component, public PointerHandler {
public:
    using ListenerId = uint64_t;

    Button();
    ~Button() override;
    // Every live button, in creation order (in a scene or not), for a look that would
    // otherwise walk every object.
    static const std::vector<Button*>& All();

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    // Interactable itself and under no canvas group that turns interaction off.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    ListenerId AddListener(std::function<void()> onClick);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() {
        m_listeners.clear();
        m_refusedListeners.clear();
    }
    // Runs the click listeners as a touch would (when interactable).
    void Click();
    // Listeners of a tap on the button while it is switched off (not interactable), so a screen
    // can say why nothing happened.
    ListenerId AddRefusedListener(std::function<void()> onRefused);

    // The graphic tinted by the button's state (default: the first graphic on its object).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { m_TargetGraphic = g; }
    // Sets the target graphic's tint for the current state; the UI calls it every layout.
    void UpdateLook();

    void OnPointerDown(const Finger&) override;
    void OnPointerDrag(const Finger& f) override;
    void OnPointerUp(const Finger&) override;
    void OnPointerClick(const Finger&) override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

private:
    bool m_Interactable = true;
    Vec4 m_NormalColor{1.f};
    Vec4 m_PressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Vec4 m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> m_TargetGraphic;
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    std::vector<Listener> m_listeners;
    std::vector<Listener> m_refusedListeners;
    ListenerId m_nextId = 1;
    bool m_pressed = false;
    bool m_pointerInside = false;  // the pressing finger is over the button now
};

}  // namespace engine
