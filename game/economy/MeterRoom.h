#pragma once
// Keeps a screen element readable beside the multiplier meter: while the meter's panel is open,
// the element (the score card, the cheer) eases to a smaller size and a place clear of the panel, and back
// to its own layout once the panel closes. A landscape window's own layout of the element already
// stands beside the panel: there it stays put.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class MultiplierMeter;

class MeterRoom : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    bool MeterOpen();

    float m_OpenScale = 0.8f;
    engine::Vec2 m_OpenPosition{0.f, 249.f};
    float m_EaseSeconds = 0.2f;

    engine::Vec2 m_HomePosition{0.f};
    engine::Vec3 m_HomeScale{1.f};
    float m_Blend = 0.f;
    engine::Ref<MultiplierMeter> m_Meter;
};
