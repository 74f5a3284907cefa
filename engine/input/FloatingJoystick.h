#pragma once
// A virtual stick that appears where a finger lands inside its input area (this object's rect):
// the handle follows the drag, and direction() is the drag over the radius, at most 1 long
// (x right, y up), zero inside the dead zone and after release. Drawn as two circles; turning
// off its canvas or object stops it at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"

namespace engine {

struct Screen;

class RectTransform;

class FloatingJoystick final : public Component {
public:
    // The output: read it in physics steps.
    const Vec2& direction() const { return m_direction; }
    bool isHeld() const { return m_finger >= 0; }
    // Reference pixels of drag for full deflection.
    float radius() const { return m_Radius; }
    void SetRadius(float r) { m_Radius = r; }
    // The radius on `screen` in pixels: m_Radius reference pixels at the reference's width,
    // scaled by the screen's shorter side.
    float RadiusPixels(const Screen& screen) const;
    // Deflections shorter than this fraction of the radius give (0, 0).
    float deadZone() const { return m_DeadZone; }
    void SetDeadZone(float d) { m_DeadZone = d; }
    RectTransform* background() const { return m_Background.Get(); }
    RectTransform* handle() const { return m_Handle.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

private:
    void Down(const Finger& f);
    void Drag(const Finger& f);
    void Release();
    bool CanTakeInput() const;
    // Places a circle centred on a screen point (reference pixels).
    void Show(RectTransform* circle, const Vec2& referencePoint);

    float m_Radius = 120.f;
    float m_DeadZone = 0.1f;
    bool m_HideOnRelease = true;
    Ref<RectTransform> m_Background;
    Ref<RectTransform> m_Handle;

    Vec2 m_direction{0.f};
    Vec2 m_origin{0.f};
    int m_finger = -1;
    InputSystem::ListenerId m_listeners[3] = {0, 0, 0};
};

}  // namespace engine
