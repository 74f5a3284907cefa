/*
 * Slides a small counter in and out along x and switches its object off once it is out. Init
 * records the resting place, and both slides are measured from it. Show starts or extends a stay
 * and schedules Hide; m_IsShowing tells a first Show from a repeated one, and the two stored
 * tweens let a newer call cancel an older one.
 */
#include "game/merge/MergeChestCounter.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(MergeChestCounter)

void MergeChestCounter::Fields(engine::FieldVisitor& f) {
    f("m_ChestCountText", m_ChestCountText);
    f("m_SlideDistance", m_SlideDistance, 0.f, 1e6f);
    f("m_SlideSeconds", m_SlideSeconds, 0.f, 1e6f);
    f("m_StaySeconds", m_StaySeconds, 0.f, 1e6f);
}

void MergeChestCounter::Init() {
    m_rect = GetComponent<engine::RectTransform>();
    // The position read here becomes the resting place, so it decides where later slides end.
    if (engine::RectTransform* rect = m_rect.Get()) m_InitalPositon = rect->position();
    m_mainCam = engine::Camera::main();
    m_initialised = true;
}

void MergeChestCounter::SetChestAmount(int amount) {
    if (engine::Text* label = m_ChestCountText.Get()) label->SetText(std::to_string(amount));
}

void MergeChestCounter::Show() {
    if (!m_initialised) Init();
    gameObject()->SetActive(true);
    if (m_IsShowing) {
        // Already in: only the pending Hide is replaced. With a stay of 2 s, a second Show after
        // 1.5 s moves the exit to 3.5 s, and the counter does not slide again.
        m_pendingHide.Kill();
    } else {
        // A slide out may still be running; left alive, it would pull the position against the new
        // slide.
        m_slide.Kill();
        if (engine::RectTransform* rect = m_rect.Get())
            rect->SetPosition(engine::Vec2(RestingX() + m_SlideDistance, m_InitalPositon.y));
        SlideXTo(RestingX(), false);
        m_IsShowing = true;
    }
    engine::Ref<MergeChestCounter> self(this);
    // The stay is counted from this call, so it includes the time of the slide in.
    m_pendingHide = engine::Tweens::DelayedCall(m_StaySeconds, [self] {
                        if (MergeChestCounter* c = self.Get()) c->Hide();
                    }).SetTarget(this);
}

void MergeChestCounter::Hide() {
    if (!m_initialised) Init();
    m_pendingHide.Kill();
    m_slide.Kill();
    SlideXTo(RestingX() + m_SlideDistance, true);
    m_IsShowing = false;
}

void MergeChestCounter::SlideXTo(float x, bool deactivateAtEnd) {
    engine::Ref<engine::RectTransform> rect = m_rect;
    engine::Ref<MergeChestCounter> self(this);
    m_slide = engine::Tweens::To([rect] { return rect.Get() ? rect.Get()->position().x : 0.f; },
                                 [rect](float v) {
                                     if (engine::RectTransform* r = rect.Get())
                                         r->SetPosition(engine::Vec2(v, r->position().y));
                                 },
                                 x, m_SlideSeconds)
                  .SetTarget(this)
                  .OnComplete([self, deactivateAtEnd] {
                      MergeChestCounter* c = self.Get();
                      // The flag is tested again at the end, so a counter shown in the meantime is
                      // not switched off.
                      if (c && deactivateAtEnd && !c->m_IsShowing) c->gameObject()->SetActive(false);
                  });
}

engine::Vec3 MergeChestCounter::GetWorldSpacePosition(float distanceFromCamera) const {
    engine::Camera* cam = m_mainCam.Get();
    // Falls back to the current main camera when none was remembered or the remembered one has
    // gone.
    if (!cam) cam = engine::Camera::main();
    const engine::RectTransform* rect = m_rect.Get();
    const engine::Vec2 p = rect ? rect->position() : m_InitalPositon;
    return cam ? cam->ScreenToWorldPoint(p.x, p.y, distanceFromCamera) : engine::Vec3(0.f);
}

void MergeChestCounter::OnDestroy() {
    engine::Tweens::KillTarget(this);
}
