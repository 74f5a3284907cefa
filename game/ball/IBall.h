#pragma once
// What every racer ball offers the track: its transform, whether the player drives it, and the
// coin calls that flying coins and grab resources make on it.
namespace engine {
class Transform;
}

class IBall {
public:
    virtual ~IBall() = default;
    virtual engine::Transform* SelfTransform() = 0;
    virtual bool IsPlayer() const = 0;
    // A coin started flying to the ball: it counts for the level now.
    virtual void CoinConsumeInitiate() = 0;
    // A flying coin arrived: only feedback.
    virtual void ConsumeCoin() = 0;
    // Both at once, for coins that are taken where they lie.
    virtual void CollectCoin() = 0;
    // The ball is aiming or has just fired: water it leaves keeps its hold on it.
    virtual bool IsAimingOrShooting() const { return false; }
    // A hook of this ball latched on a rocket: the ball rides it and takes no more input.
    virtual void RidingRocket() {}
};
