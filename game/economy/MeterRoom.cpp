/*
 * Eases a screen element between its own layout and a smaller, shifted one, following whether the
 * multiplier meter is shown. m_Blend is the shared state: 0 is home, 1 is fully moved, and Update
 * steps it towards the target and derives position and scale from it.
 */
#include "game/economy/MeterRoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/economy/MultiplierMeter.h"

ENGINE_COMPONENT(MeterRoom)

void MeterRoom::Fields(engine::FieldVisitor& f) {
    f("m_OpenScale", m_OpenScale);
    f("m_OpenPosition", m_OpenPosition);
    f("m_EaseSeconds", m_EaseSeconds);
}

void MeterRoom::Start() {
    // The meter is built with the same scene: one lookup, none per frame.
    m_Meter = engine::Runtime::Get().FindObjectOfType<MultiplierMeter>(true);
}

bool MeterRoom::MeterOpen() {
    const MultiplierMeter* meter = m_Meter.Get();
    return meter && meter->isShown();
}

void MeterRoom::Update() {
    if (engine::UISystem::CurrentScreen().landscape()) return;
    const float target = MeterOpen() ? 1.f : 0.f;
    // At rest nothing is written, which leaves the element's own layout in charge.
    if (m_Blend == target) return;
    // Home is recorded at blend 0 only; during the ease the element is already displaced, and
    // reading it then would make it drift.
    if (m_Blend == 0.f) {
        // Leaving its own layout (the portrait one): that is where it comes back to.
        if (const auto* rect = GetComponent<engine::RectTransform>()) m_HomePosition = rect->anchoredPosition();
        m_HomeScale = transform()->localScale();
    }
    // Unscaled time keeps the ease going when game time is slowed. A 0.02 s frame with 0.2 s
    // easing steps by 0.1; a zero duration jumps straight there.
    const float step = m_EaseSeconds > 0.f ? engine::GameTime().unscaledDeltaTime / m_EaseSeconds : 1.f;
    // Clamping lands exactly on 0 or 1, which the equality tests above rely on.
    m_Blend = target > m_Blend ? std::min(target, m_Blend + step) : std::max(target, m_Blend - step);
    // Smoothstep, slow at both ends: blend 0.25 gives about 0.16, and 0.5 gives 0.5.
    const float t = m_Blend * m_Blend * (3.f - 2.f * m_Blend);
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(m_HomePosition + (m_OpenPosition - m_HomePosition) * t);
    transform()->SetLocalScale(engine::Lerp(m_HomeScale, m_HomeScale * m_OpenScale, t));
}
