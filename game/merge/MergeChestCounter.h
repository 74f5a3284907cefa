#pragma once
// The counter of chests waiting for a free cell: it slides in from the right when the count
// changes, stays while changes keep coming, and slides out 2 s after the last one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
}  // namespace engine

class MergeChestCounter : public engine::Component {
public:
    float m_SlideDistance = 120.f;  // reference pixels to the right of its place while hidden
    float m_SlideSeconds = 0.2f;    // seconds a slide in or out takes
    float m_StaySeconds = 2.f;      // seconds the counter stays in before sliding out

    // Remembers its place and the main camera.
    void Init();
    void SetChestAmount(int amount);
    void Show();
    void Hide();
    // The world point under the counter, `distanceFromCamera` units in front of the main camera.
    engine::Vec3 GetWorldSpacePosition(float distanceFromCamera) const;

    bool isShowing() const { return m_IsShowing; }

    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    float RestingX() const { return m_InitalPositon.x; }
    void SlideXTo(float x, bool deactivateAtEnd);

    engine::Ref<engine::Text> m_ChestCountText;
    engine::Ref<engine::RectTransform> m_rect;
    engine::Vec2 m_InitalPositon{0.f};  // screen point of its place (reference pixels)
    bool m_IsShowing = false;
    bool m_initialised = false;
    engine::Ref<engine::Camera> m_mainCam;
    engine::Tween m_pendingHide;
    engine::Tween m_slide;
};
