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
    float m_PopSeconds = 0.2f;  // seconds the item takes to pop
    float m_CanvasSpeed = 80.f;        // units per second
    float m_CanvasDepthExtra = 50.f;  // past the near clip plane
    float m_ForceScale = 10.f;  // kick of the item when spilled
    float m_TorqueScale = 5000.f;  // spin of the item when spilled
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
