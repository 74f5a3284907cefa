#pragma once
// A coin icon that spins about its Z axis at 400 degrees a second.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UICoin : public engine::Component {
public:
    static constexpr float SPIN_DEGREES_PER_SECOND = 400.f;

    void Start() override;
    void Update() override;

private:
    engine::Vec3 m_RandomRotation{0.f};
};
