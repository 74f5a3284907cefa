#include "tools/autoplay/HookPlanner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/framework/PhysicsLayer.h"

namespace tetherdash {

using Vexlo::Tech::PhysicsLayer;

engine::LayerMask HookPlanner::HookMask() {
    uint32_t bits = 0;
    for (int layer :
         {PhysicsLayer::HOOK_BREAK_LAYER, PhysicsLayer::BONUS_PLATFORM, PhysicsLayer::INTERACTABLE,
          PhysicsLayer::SLIDE, PhysicsLayer::BALL_KILL_LAYER, PhysicsLayer::HOOK_ATTACH_LAYER})
        bits |= 1u << layer;
    return engine::LayerMask(bits);
}

bool HookPlanner::Trace(const engine::Vec3& from, const engine::Vec3& direction, engine::Vec3& point,
                        bool& attach, bool& ground) {
    const engine::LayerMask mask = HookMask();
    engine::Vec3 position = from;
    engine::Vec3 velocity = direction * HOOK_SPEED;
    // The first step after the shot moves without testing, as the hook does.
    for (int step = 0;; ++step) {
        velocity.y += HOOK_BEND * STEP;
        const engine::Vec3 next = position + velocity * STEP;
        if (step > 0) {
            engine::Physics::OverlapSphere(next, NEXT_RADIUS, mask, m_next);
            engine::Physics::OverlapSphere(position, AROUND_RADIUS, mask, m_around);
            bool holds = false, spoils = false, onGround = true;
            for (const auto* list : {&m_next, &m_around}) {
                for (engine::Collider* c : *list) {
                    const int layer = c->gameObject()->layer();
                    if (layer == PhysicsLayer::HOOK_ATTACH_LAYER || layer == PhysicsLayer::BONUS_PLATFORM) {
                        holds = true;
                        onGround = onGround && c->gameObject()->CompareTag("Ground");
                    } else {
                        // Breaks, kills, slides, and obstacles whose answer cannot be told here.
                        spoils = true;
                    }
                }
            }
            if (holds || spoils) {
                point = position;
                attach = holds && !spoils;
                ground = holds && onGround;
                return true;
            }
        }
        position = next;
        if (glm::length(position - from) > MAX_REACH) return false;
    }
}

HookPlan HookPlanner::Plan(const engine::Vec3& from) {
    HookPlan best;
    for (float angle = MIN_ANGLE; angle <= MAX_ANGLE + 1e-3f; angle += ANGLE_STEP) {
        const float radians = glm::radians(angle);
        const engine::Vec3 direction(0.f, std::sin(radians), std::cos(radians));
        engine::Vec3 point(0.f);
        bool attach = false, ground = false;
        if (!Trace(from, direction, point, attach, ground) || !attach) continue;
        const float ahead = point.z - from.z;
        float score = ahead > 0.f ? ahead : ahead * BACKWARD_PENALTY;
        if (ground) score -= GROUND_PENALTY;
        if (!best.found || score > best.score) best = {true, direction, point, ground, score};
    }
    return best;
}

}  // namespace tetherdash
