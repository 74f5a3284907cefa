#pragma once
// What the progression manager asks of the rocket level's helper: whether this load plays the
// rocket level (or has just left it), the rocket level's description, and its outcome. The
// rocket module implements it on a component; without one no rocket level is ever played.
#include <memory>
#include <optional>

#include "engine/core/Math.h"

class HCLevelConfig;

class IRocketLevelHelper {
public:
    virtual ~IRocketLevelHelper() = default;
    // Decides, for this load of the game scene, whether the rocket level is played.
    virtual void OnSceneLoaded(int currentLevelNumber) = 0;
    virtual bool IsRocketLevelEligible() const = 0;
    virtual bool IsExitingFromRocketLevel() const = 0;
    virtual std::shared_ptr<HCLevelConfig> CurrentLevelConfig() const = 0;
    // On the return from a visit: where the ball was when it left, when that was stored.
    virtual std::optional<engine::Vec3> RocketBallPosition() const { return std::nullopt; }
    virtual void CompleteLevel(bool success) = 0;
};
