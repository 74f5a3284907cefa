#pragma once
// The homing part of a flying coin: after a delay the coin turns kinematic and flies to a ball.
// The ball counts the coin when the flight is asked for (CoinConsumeInitiate), and only hears it
// arrive (ConsumeCoin). On arrival the coin is destroyed, or handed to the callback (pooled items
// go back to their pool). A scene switch stops every flight.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "game/track/BallRef.h"

namespace engine {
class Rigidbody;
}

class CoinTraversal : public engine::Component {
public:
    float m_HomingSpeed = 300.f;  // units per second
    float m_ScaleDownSeconds = 1.f;  // seconds a homing coin takes to shrink
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    bool Recyclable() const override { return true; }
    void Recycle() override;

    // Flies to the player's ball after `seconds`; `callback` replaces the coin's destruction.
    void StartLerpingAfter(float seconds, std::function<void()> callback, bool scaleDown);
    // Flies to `ball` after `seconds`; the callback is left as it was.
    void StartLerpingAfterWithTaget(float seconds, IBall& ball, bool scaleDown);
    // Flies to the player's ball now.
    void StartLerp();
    // Kills the coin's tweens and stops homing (the scene is about to be replaced).
    void OnBeforeSwitchScene();

    bool IsFollowing() const { return m_StartFollowing; }
    IBall* TargetBall() const { return m_TargetBall.Get(); }

    engine::Ref<engine::Rigidbody> RB;

private:
    void BeginFlight(IBall* ball, float seconds, bool scaleDown);
    engine::Routine FollowAfter(float seconds, bool scaleDown);
    void Arrive(IBall& ball);

    bool m_StartFollowing = false;
    BallRef m_TargetBall;
    std::function<void()> m_Callback;
    engine::RoutineId m_Delay = 0;
    engine::Subscription m_SceneSwitch;
};
