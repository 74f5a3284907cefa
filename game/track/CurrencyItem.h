#pragma once
// One pooled currency item of the currency mover: kicked out by physics for a spill, or popped out
// and flown into its currency's counter icon on screen. Inactive means free in the pool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

class CurrencyItem : public engine::Component {
public:
    static constexpr float POP_SECONDS = 0.2f;
    static constexpr float CANVAS_SPEED = 80.f;        // units per second
    static constexpr float CANVAS_DEPTH_EXTRA = 50.f;  // past the near clip plane
    static constexpr float FORCE_SCALE = 10.f;
    static constexpr float TORQUE_SCALE = 5000.f;

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void Update() override;

    // Makes the body dynamic and kicks it up and out at random.
    void AddRandomForce();
    // Back to full size and inactive: free for the next spill.
    void ReturnToPool();
    // Pops the item out around `startingTransform`, then flies it to the screen point of `endTransform`.
    void SetupCurrencyToCanvas(const engine::Vec3& startingTransform, engine::Transform* endTransform);

    bool IsMovingToCanvas() const { return m_MoveToCanvas; }

    engine::Ref<engine::Rigidbody> m_RB;
    engine::Ref<engine::Transform> m_Target;  // kept for content; not read
    float delta = 10.f;

private:
    engine::Ref<engine::Transform> m_CanvasTarget;
    bool m_MoveToCanvas = false;
    engine::Ref<engine::Camera> cam;
};
