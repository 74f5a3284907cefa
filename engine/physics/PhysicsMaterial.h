#pragma once
// Surface properties of a collider (a configuration asset, shared by every holder): friction,
// bounciness and how two touching surfaces combine them.
#include "engine/data/Asset.h"
#include "engine/data/EnumTraits.h"

namespace engine {

// When two surfaces meet, the combine mode of higher rank wins (Maximum > Multiply > Minimum > Average).
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

class PhysicsMaterial : public Asset {
public:
    // Friction while sliding, 0 (ice) .. 1+.
    float dynamicFriction = 0.6f;
    // Friction at rest. Bullet has one friction coefficient, so the sliding one is used; kept for content.
    float staticFriction = 0.6f;
    // Restitution, 0 (no bounce) .. 1 (no energy lost).
    float bounciness = 0.f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    void Fields(FieldVisitor& f) override;

    // The combined value of two surfaces.
    static float Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);
    // The material colliders without one use.
    static const PhysicsMaterial& Default();
};

}  // namespace engine

ENGINE_ENUM(engine::PhysicsMaterialCombine, Average, Minimum, Multiply, Maximum)
