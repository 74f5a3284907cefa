/*
 * Turns pointer events into listener calls and a tint for the target graphic. A press and a drag
 * only set the two flags m_pressed and m_pointerInside, which UpdateLook later combines with
 * IsInteractable to pick a colour. A pointer click ends in Click when the button is interactable,
 * and in the refused listeners when it is not. Both listener lists draw their ids from one
 * counter. Instances are listed in InstanceList from constructor to destructor.
 */
#include "engine/ui/Button.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/InstanceList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(Button)

Button::Button() { InstanceList<Button>::Add(this); }

Button::~Button() { InstanceList<Button>::Remove(this); }

const std::vector<Button*>& Button::All() { return InstanceList<Button>::All(); }

void Button::Fields(FieldVisitor& f) {
    f("m_Interactable", m_Interactable);
    f("m_NormalColor", m_NormalColor);
    f("m_PressedColor", m_PressedColor);
    f("m_DisabledColor", m_DisabledColor);
    f("m_TargetGraphic", m_TargetGraphic);
}

// Walks from the button's own object up to the root on each call, so nothing is cached that could
// go stale. One enabled group with interaction off is enough to refuse, and a group nearer the
// button cannot switch it back on. Disabled groups are passed over.
bool Button::IsInteractable() const {
    if (!m_Interactable) return false;
    for (const GameObject* go = gameObject(); go; go = go->parent())
        for (const auto& c : go->components())
            if (auto* g = TagCast<const CanvasGroup>(c.get()); g && g->enabled() && !g->interactable())
                return false;
    return true;
}

// The counter is shared with AddRefusedListener, so an id names one entry across both lists and
// RemoveListener can search both without being told which.
Button::ListenerId Button::AddListener(std::function<void()> onClick) {
    m_listeners.push_back({m_nextId, std::move(onClick)});
    return m_nextId++;
}

Button::ListenerId Button::AddRefusedListener(std::function<void()> onRefused) {
    m_refusedListeners.push_back({m_nextId, std::move(onRefused)});
    return m_nextId++;
}

void Button::RemoveListener(ListenerId id) {
    std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
    std::erase_if(m_refusedListeners, [id](const Listener& l) { return l.id == id; });
}

void Button::Click() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // Written before the listeners run, because one of them may destroy the button and the name
    // with it.
    Runtime::Get().events().Write("button").Str("name", gameObject()->name);
    // A listener may add or remove listeners, or destroy the button: run a copy.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners)
        if (l.fn) l.fn();
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = m_TargetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::UpdateLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled wins over pressed, so a button switched off during a press shows the disabled
    // colour at once.
    g->SetStateTint(!IsInteractable()              ? m_DisabledColor
                    : m_pressed && m_pointerInside ? m_PressedColor
                                                   : m_NormalColor);
}

void Button::OnPointerDown(const Finger&) {
    m_pressed = IsInteractable();
    m_pointerInside = true;
}

void Button::OnPointerDrag(const Finger& f) {
    // Slid off, the button looks released: lifting there will not click it.
    // (Overlay rects only: a world-space button keeps its pressed look.)
    const auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    // With no canvas the finger counts as inside. A canvas is found only through rt, so the last
    // test can use rt without checking it.
    m_pointerInside = !canvas || canvas->renderMode() == RenderMode::WorldSpace ||
                      rt->ContainsScreenPoint(f.screenPosition);
}

void Button::OnPointerUp(const Finger&) {
    m_pressed = false;
}
void Button::OnPointerClick(const Finger&) {
    if (!isActiveAndEnabled()) return;
    if (IsInteractable()) {
        Click();
        return;
    }
    const std::vector<Listener> listeners = m_refusedListeners;
    for (const Listener& l : listeners)
        if (l.fn) l.fn();
}
// Clears a press in progress, so the button does not look held when it is enabled again.
void Button::OnDisable() {
    m_pressed = false;
}

}  // namespace engine
