/*
 * Flies the object to a world point under a UI element. MoveTo stores the target, speed and
 * callback and schedules the speed-up; FixedUpdate then steps toward the goal until it arrives or
 * loses its target or camera.
 */
#include "game/ball/MoveToUICanvas.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/Helper.h"

ENGINE_COMPONENT(MoveToUICanvas)

void MoveToUICanvas::MoveTo(engine::Transform* targetTransform, engine::Camera* cam, float moveSpeed,
                            std::function<void()> callback) {
    m_TargetTransfrom = targetTransform;
    m_Cam = cam;
    m_MoveSpeed = moveSpeed;
    m_Callback = std::move(callback);
    m_ShouldMove = true;
    Vexlo::Tech::Helper::ExecuteAfter(
        SPEED_UP_AFTER, Vexlo::Tech::Callback<>(this, [this] { m_MoveSpeed *= SPEED_UP_FACTOR; }));
}

void MoveToUICanvas::FixedUpdate() {
    if (!m_ShouldMove) return;
    engine::Transform* target = m_TargetTransfrom.Get();
    engine::Camera* cam = m_Cam.Get();
    if (!target || !cam) {
        // The element or the camera went away mid-flight: there is nowhere left to go.
        m_ShouldMove = false;
        return;
    }
    // The element's position is read as screen coordinates on each step, so the goal follows a
    // moving element or camera.
    const engine::Vec3 screen = target->position();
    const engine::Vec3 goal = cam->ScreenToWorldPoint(screen.x, screen.y, cam->nearClipPlane + TARGET_DEPTH);
    const engine::Vec3 from = transform()->position();
    const engine::Vec3 delta = goal - from;
    const float distance = glm::length(delta);
    const float step = m_MoveSpeed * engine::GameTime().fixedDeltaTime;
    // Landing on the goal when it is within one step prevents overshoot and a division by zero. At
    // speed 50 and a 0.02 s step, it covers 1 unit.
    transform()->SetPosition(distance <= step ? goal : from + delta * (step / distance));
    const engine::Vec3 left = goal - transform()->position();
    if (glm::dot(left, left) >= ARRIVAL_SQR_DISTANCE) return;
    // Cleared before the callback runs, so a MoveTo started from inside it stays in force.
    m_ShouldMove = false;
    // The callback may destroy this object: nothing of it is touched afterwards.
    if (auto callback = std::move(m_Callback)) callback();
}
