#pragma once
// A coin icon that spins about its Z axis at 400 degrees a second.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UICoin : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    float m_SpinDegreesPerSecond = 400.f;  // spin of a coin icon
    void Start() override;
    void Update() override;
    bool Recyclable() const override { return true; }
    void Recycle() override { m_RandomRotation = engine::Vec3(0.f); }

private:
    engine::Vec3 m_RandomRotation{0.f};
};
