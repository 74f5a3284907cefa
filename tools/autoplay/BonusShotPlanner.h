#pragma once
// Reads the bonus row the way a player does: for an aim direction it flies the bonus hook's path
// (its speed, dash and upward bend) through the physics world's overlap queries and reports the
// multiplier of the first platform it would land on. The best multiplier is the largest met by
// any direction the swinging aim passes through.
#include "engine/core/Math.h"

namespace tetherdash {

struct BonusHookFlight {
    float speed = 8.f;  // the hook's speed factor
    float dash = 6.f;   // its dash distance (units per second before the factor)
    float bend = 10.f;  // added to the vertical dash per second
};

class BonusShotPlanner {
public:
    static constexpr float STEP = 0.02f;
    static constexpr float MAX_FLIGHT_SECONDS = 2.5f;
    static constexpr float NEXT_RADIUS = 0.25f;
    // The aim swings from straight ahead to 45 degrees up.
    static constexpr float TOP_ANGLE = 45.f;
    static constexpr float ANGLE_STEP = 0.5f;

    // The multiplier of the platform a shot from `from` along `direction` lands on; 0 for none.
    static int PlatformHit(const engine::Vec3& from, const engine::Vec3& direction,
                           const BonusHookFlight& flight);
    // The largest multiplier any direction of the swing lands on; 0 for none.
    static int BestMultiplier(const engine::Vec3& from, const BonusHookFlight& flight);
};

}  // namespace tetherdash
