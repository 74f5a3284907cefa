#pragma once
// What the bonus finish asks of the player's ball: start the run-up, freeze for the bonus aim,
// and land on a platform (stop and reel in, or be pulled onto a moving one).
#include "engine/core/Math.h"

class IBonusBall {
public:
    virtual ~IBonusBall() = default;
    // tweenPos: where the launch heads (the ball does not use it).
    virtual void StartBonus(const engine::Vec3& tweenPos) = 0;
    virtual void FreezeAndAim() = 0;
    // A resting platform was hit: stop and reel in after a moment.
    virtual void ResetBallVelocityInBonus() = 0;
    // A moving platform was hit: stop, reel in, slacken again.
    virtual void OnHitTargetBonus() = 0;
};
