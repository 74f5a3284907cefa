#pragma once
// Carries its object along a spline at a speed in world units per second (conveyor belts,
// moving platforms), or holds it at a percent set from code. With a kinematic Rigidbody on the
// object, move it in FixedUpdate so the physics step that follows sees the new pose. The object
// is turned to the curve's own rotation, whichever way it travels.
#include <functional>

#include "engine/spline/SplineSample.h"
#include "engine/spline/SplineTypes.h"
#include "engine/spline/SplineUser.h"

namespace engine {

enum class SplineWrapMode {
    Default,   // stop at the end of the clip range
    Loop,      // jump back to the other end and go on
    PingPong,  // turn round at each end
};

enum class SplineUpdateMethod { Update, FixedUpdate, LateUpdate };

class SplineFollower : public SplineUser {
public:
    // The percent on the whole spline (always within the clip range).
    double percent() const { return m_percent; }
    // Puts the object at a percent at once.
    void SetPercent(double percent);
    // Back to the start position: the object's own position projected onto the spline
    // (automatic start position) or the start percent.
    void Restart();
    // The pose last applied.
    const SplineSample& result() const { return m_result; }

    double startPercent() const { return m_StartPercent; }
    void SetStartPercent(double percent) { m_StartPercent = percent; }
    void SetAutoStartPosition(bool autoStart) { m_AutoStartPosition = autoStart; }
    float followSpeed() const { return m_FollowSpeed; }
    void SetFollowSpeed(float unitsPerSecond) { m_FollowSpeed = unitsPerSecond; }
    SplineDirection direction() const { return m_Direction; }
    void SetDirection(SplineDirection direction) { m_Direction = direction; }
    SplineWrapMode wrapMode() const { return m_WrapMode; }
    void SetWrapMode(SplineWrapMode mode) { m_WrapMode = mode; }
    bool follow() const { return m_Follow; }
    void SetFollow(bool follow) { m_Follow = follow; }
    SplineUpdateMethod updateMethod() const { return m_UpdateMethod; }
    void SetUpdateMethod(SplineUpdateMethod method) { m_UpdateMethod = method; }
    void SetApplyRotation(bool apply) { m_ApplyRotation = apply; }

    // Moves by `distance` world units in the current direction, obeying the wrap mode.
    void Move(float distance);

    // Called when an end is reached: once on stopping (Default), on each jump (Loop) or turn
    // (PingPong).
    std::function<void()> onEndReached;

    // A follower never takes the spline of its own object: moving would drag the curve along.
    void Awake() override {}
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Fields(FieldVisitor& f) override;

private:
    void Tick(SplineUpdateMethod phase);
    void ApplyPose();

    double m_StartPercent = 0.0;
    bool m_AutoStartPosition = false;  // start where the object is, projected onto the spline
    float m_FollowSpeed = 1.f;         // world units per second
    SplineDirection m_Direction = SplineDirection::Forward;
    SplineWrapMode m_WrapMode = SplineWrapMode::Default;
    bool m_Follow = true;
    SplineUpdateMethod m_UpdateMethod = SplineUpdateMethod::Update;
    bool m_ApplyRotation = true;

    double m_percent = 0.0;
    bool m_placed = false;
    bool m_atEnd = false;
    SplineSample m_result;
};

}  // namespace engine

ENGINE_ENUM(engine::SplineWrapMode, Default, Loop, PingPong)
ENGINE_ENUM(engine::SplineUpdateMethod, Update, FixedUpdate, LateUpdate)
