#pragma once
// Flies its object toward a UI element: each physics step toward the world point in front of the
// camera under the element's screen point, three times faster after the first 0.75 s, and calls
// back on arrival. Added at run time to whatever must fly to the interface.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class MoveToUICanvas : public engine::Component {
public:
    // Depth in front of the camera's near plane where the flight ends, units.
    static constexpr float TARGET_DEPTH = 50.f;
    static constexpr float SPEED_UP_AFTER = 0.75f;
    static constexpr float SPEED_UP_FACTOR = 3.f;
    // Squared distance to the goal that counts as arrived.
    static constexpr float ARRIVAL_SQR_DISTANCE = 1.f;

    void FixedUpdate() override;

    // Starts the flight to targetTransform seen through cam at moveSpeed units per second.
    void MoveTo(engine::Transform* targetTransform, engine::Camera* cam, float moveSpeed,
                std::function<void()> callback = {});

    bool isMoving() const { return m_ShouldMove; }
    float moveSpeed() const { return m_MoveSpeed; }

private:
    engine::Ref<engine::Transform> m_TargetTransfrom;
    engine::Ref<engine::Camera> m_Cam;
    std::function<void()> m_Callback;
    float m_MoveSpeed = 0.f;
    bool m_ShouldMove = false;
};
