#pragma once
// What every racer ball offers the track: its transform, whether the player drives it, the coin
// calls that flying coins and grab resources make on it, and what obstacles do to the player's
// ball when it hits them. It lives with the track so that the track never includes the ball.
namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class IObstacle;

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

    // Only the player's ball is handed to IObstacle::OnBallHit; the computer balls meet
    // obstacles through OnAIBallHit, so these do nothing unless a ball says otherwise.
    // The ball dies where it is (a bomb).
    virtual void Kill() {}
    // The hook comes back as if it had touched a breaking surface (a glass wall, a jar).
    virtual void HookHitHookBreakLayer() {}
    // The level ends here without a bonus run.
    virtual void HardStopFInish() {}
    // The ball took a treasure chest: only feedback.
    virtual void ConsumeTreasureChest(IObstacle& /*chest*/) {}
    // The ball's body, for obstacles that throw it (null: none).
    virtual engine::Rigidbody* Body() { return nullptr; }
};
