#pragma once
// A water volume: a trigger (on the Water layer, where the ball splashes) that makes floating
// bodies feel its drag and buoyancy. Its surface transform marks the water line for the splash.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class Fluid : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The water's collider; the top of its bounds is the surface for single-point floaters.
    engine::Collider* coll() const { return m_coll.Get(); }
    // Height of the water line: the surface transform's, else the volume's top.
    float SurfaceHeight() const;

    engine::Ref<engine::Transform> SurfaceTransform;
    float density = 1.f;
    float drag = 1.f;
    float angularDrag = 1.f;

private:
    engine::Ref<engine::Collider> m_coll;
};
