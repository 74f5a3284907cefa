#include "engine/input/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_COMPONENT(FloatingJoystick)

namespace {
InputSystem* Input() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<InputSystem>() : nullptr;
}

RectTransform* MakeCircle(GameObject* parent, const char* name, const Vec4& color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<UIImage>();
    image->SetSpritePath("@circle");
    image->SetColor(color);
    return rt;
}
}  // namespace

void FloatingJoystick::Fields(FieldVisitor& f) {
    f("m_Radius", m_Radius);
    f("m_DeadZone", m_DeadZone);
    f("m_HideOnRelease", m_HideOnRelease);
    f("m_Background", m_Background);
    f("m_Handle", m_Handle);
}

void FloatingJoystick::Awake() {
    if (!m_Background) m_Background = MakeCircle(gameObject(), "Background", Vec4(1.f, 1.f, 1.f, 0.35f));
    if (!m_Handle) m_Handle = MakeCircle(m_Background->gameObject(), "Handle", Vec4(1.f, 1.f, 1.f, 0.8f));
    // The circles show up under the finger: they must never catch a touch themselves.
    for (RectTransform* rt : {m_Background.Get(), m_Handle.Get()})
        for (auto* g : rt->gameObject()->GetComponentsInChildren<Graphic>(true)) g->SetRaycastTarget(false);
    if (m_HideOnRelease) m_Background->gameObject()->SetActive(false);
}

void FloatingJoystick::OnEnable() {
    InputSystem* in = Input();
    if (!in) return;
    m_listeners[0] = in->OnFingerDown([this](const Finger& f) { Down(f); });
    m_listeners[1] = in->OnFingerUpdate([this](const Finger& f) { Drag(f); });
    m_listeners[2] = in->OnFingerUp([this](const Finger& f) {
        if (f.index == m_finger) Release();
    });
}

void FloatingJoystick::OnDisable() {
    if (InputSystem* in = Input())
        for (InputSystem::ListenerId& id : m_listeners) in->RemoveListener(id);
    for (InputSystem::ListenerId& id : m_listeners) id = 0;
    Release();
}

bool FloatingJoystick::CanTakeInput() const {
    if (!isActiveAndEnabled()) return false;
    for (const GameObject* go = gameObject(); go; go = go->parent())
        if (auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

void FloatingJoystick::Show(RectTransform* circle, const Vec2& p) {
    if (!circle) return;
    circle->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    circle->SetPosition(p);
}

float FloatingJoystick::RadiusPixels(const Screen& screen) const {
    // The stick is part of the interface, so it scales with the screen's shorter side.
    return m_Radius * static_cast<float>(std::min(screen.width, screen.height)) / Screen::REFERENCE_WIDTH;
}

void FloatingJoystick::Down(const Finger& f) {
    // A finger that landed on a button over the area presses the button, not the stick.
    if (m_finger >= 0 || f.startedOverGui || !CanTakeInput()) return;
    auto* area = GetComponent<RectTransform>();
    if (!area || !area->ContainsScreenPoint(f.screenPosition)) return;
    m_finger = f.index;
    m_origin = f.screenPosition;
    m_direction = Vec2(0.f);
    if (RectTransform* bg = m_Background.Get()) {
        bg->gameObject()->SetActive(true);
        // Sized in canvas units so the ring spans the radius in pixels on any screen.
        const Screen scr = UISystem::CurrentScreen();
        const Canvas* canvas = bg->canvas();
        const float unitsPerPixel = canvas ? 1.f / canvas->ScaleFactor(scr) : 1.f;
        bg->SetSizeDelta(Vec2(2.f * RadiusPixels(scr) * unitsPerPixel));
        if (RectTransform* h = m_Handle.Get()) h->SetSizeDelta(Vec2(0.9f * RadiusPixels(scr) * unitsPerPixel));
    }
    Show(m_Background.Get(), m_origin);
    Show(m_Handle.Get(), m_origin);
}

void FloatingJoystick::Drag(const Finger& f) {
    if (f.index != m_finger) return;
    if (!CanTakeInput()) {
        Release();
        return;
    }
    // In pixels, not reference units: the reference frame stretches unevenly over a window of
    // another shape, and the direction must be the one the finger really moved in.
    const Screen scr = UISystem::CurrentScreen();
    const Vec2 pixelsPerReference = scr.size() / Screen::referenceSize();
    const float radius = std::max(RadiusPixels(scr), 1e-3f);
    const Vec2 drag = (f.screenPosition - m_origin) * pixelsPerReference;
    Vec2 d = Vec2(drag.x, -drag.y) / radius;  // screen y runs down; the stick's up
    const float length = glm::length(d);
    if (length > 1.f) d /= length;
    m_direction = length < m_DeadZone ? Vec2(0.f) : d;
    Show(m_Handle.Get(), m_origin + Vec2(d.x, -d.y) * radius / pixelsPerReference);
}

void FloatingJoystick::Release() {
    m_finger = -1;
    m_direction = Vec2(0.f);
    if (RectTransform* bg = m_Background.Get()) {
        if (m_HideOnRelease) {
            bg->gameObject()->SetActive(false);  // only a flag while the joystick itself turns off
        } else {
            Show(m_Handle.Get(), bg->position());
        }
    }
}

}  // namespace engine
