#pragma once
// A pickup that flies to the ball that grabbed it (a component on the GrabResource layer). The
// first grab wins: the resource counts for that ball at once (CoinConsumeInitiate), rises 12 units
// over 0.6 s, then homes in on the ball, speeding up and shrinking, and tells the ball it arrived
// (ConsumeCoin) before it is destroyed. A grabbed resource never comes back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/Bindings.h"
#include "game/track/BallRef.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine
class IBall;

class IGrabResource : public engine::Component {
public:
    float m_RiseHeight = 12.f;      // units a grabbed resource rises straight up before it homes in
    float m_RiseSeconds = 0.6f;     // seconds of that rise
    float m_GrabSpinFactor = 10.f;  // the display spins this many times faster once grabbed
    static constexpr float ARRIVE_DISTANCE_SQR = 1.f;

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Starts the flight to the ball; on the way the resource makes the ball's coin calls.
    virtual void Grab(IBall& ball) = 0;

    IBall* GrabbingBall() const { return m_GrabbingBall.Get(); }
    bool CollectionEnabled() const { return m_CollectionEnabled; }
    bool StartedCollection() const { return m_StartedCollection; }
    float CurrentSpeed() const { return m_CurrentSpeed; }

    engine::Ref<engine::Rigidbody> RB;
    engine::Ref<engine::Collider> m_ThisCollider;
    Vexlo::Tech::Bindings::Currency ResourceKey = Vexlo::Tech::Bindings::Currency::Coin;
    engine::Ref<engine::GameObject> Display;
    float DisplayRotationSpeed = 20.f;  // degrees per second while idle

protected:
    // The shared grab: ignored once collection has started.
    void StartCollection(IBall& ball);

    bool m_StartedCollection = false;
    float m_CurrentSpeed = 0.f;
    float m_SpeedIncrement = 100.f;            // units per second gained each second
    engine::Vec2 m_SpeedMinMax{200.f, 500.f};  // starting and top homing speed
    bool m_ShouldRotateDisplay = true;
    float m_CurrentRotationSpeed = 0.f;
    engine::Vec3 m_DisplayScale{1.f};

private:
    BallRef m_GrabbingBall;
    bool m_CollectionEnabled = false;
};
