/*
 * Flies a simulated hook in fixed time steps and returns the multiplier of the first bonus
 * platform its probe sphere overlaps, then repeats that flight over a fan of angles and keeps the
 * largest result. Nothing is stored between calls, so an answer holds only for the physics world
 * as it stood when asked.
 */
#include "tools/autoplay/BonusShotPlanner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/BonusPlatform.h"

namespace tetherdash {

int BonusShotPlanner::PlatformHit(const engine::Vec3& from, const engine::Vec3& direction,
                                  const BonusHookFlight& flight) {
    const engine::LayerMask platforms = engine::LayerMask::Of(Vexlo::Tech::PhysicsLayer::BONUS_PLATFORM);
    std::vector<engine::Collider*> hits;
    engine::Vec3 p = from;
    engine::Vec3 v = direction * flight.dash;
    for (float t = 0.f; t < MAX_FLIGHT_SECONDS; t += STEP) {
        // The bend joins the dash before the speed factor applies: with the default flight one
        // step adds 10 * 0.02 = 0.2 to v.y, which becomes 1.6 units per second of climb.
        v.y += flight.bend * STEP;
        p += v * STEP * flight.speed;
        engine::Physics::OverlapSphere(p, NEXT_RADIUS, platforms, hits);
        for (engine::Collider* c : hits)
            if (auto* platform = c->gameObject()->GetComponent<BonusPlatform>()) return platform->Multiplier;
    }
    return 0;
}

int BonusShotPlanner::BestMultiplier(const engine::Vec3& from, const BonusHookFlight& flight) {
    int best = 0;
    for (float a = 0.f; a <= TOP_ANGLE; a += ANGLE_STEP) {
        const float r = glm::radians(a);
        best = std::max(best, PlatformHit(from, engine::Vec3(0.f, std::sin(r), std::cos(r)), flight));
    }
    return best;
}

}  // namespace tetherdash
