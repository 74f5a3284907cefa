#pragma once
// Reads the level around the ball and picks where to fire the hook: for a fan of directions in
// the race plane it flies the hook's own path (straight out, bent upward step by step) through
// the physics world's overlap queries, as far as the rope reaches, and keeps the direction whose
// first touch is a hookable surface that carries the ball furthest along the race. Directions
// whose first touch breaks the hook or kills it are never chosen.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/OverlapRegion.h"

namespace engine {
class Collider;
}

namespace tetherdash {

struct HookPlan {
    bool found = false;
    engine::Vec3 direction{0.f, 0.f, 1.f};  // unit, x = 0
    engine::Vec3 point{0.f};                // where the hook first touches
    bool ground = false;                    // the touched surface is ground (the rope shortens)
    bool rocket = false;                    // the touched surface is a rocket to space
    bool goal = false;                      // the touched surface is a practice target
    bool giant = false;                     // the touched surface is a walking or fallen giant
    float score = 0.f;
};

class HookPlanner {
public:
    // The hook's flight as the ball fires it: speed factor times dash distance per second, the
    // upward bend per second, the physics step, and the overlap radii of its two tests.
    static constexpr float HOOK_SPEED = 100.f;
    static constexpr float HOOK_BEND = 100.f;
    static constexpr float STEP = 0.02f;
    static constexpr float NEXT_RADIUS = 0.25f;
    static constexpr float AROUND_RADIUS = 0.5f;
    // The rope tears past 12 times its 1.2 rest length; stay short of it.
    static constexpr float MAX_REACH = 13.2f;
    // The fan of directions, in degrees above the race direction.
    static constexpr float MIN_ANGLE = -70.f;
    static constexpr float MAX_ANGLE = 110.f;
    static constexpr float ANGLE_STEP = 1.5f;
    // A ground hold only when nothing overhead is in reach.
    static constexpr float GROUND_PENALTY = 25.f;
    // Nor a giant's limb, once he walks or has fallen: a walking giant walks into the ball
    // hanging from him and flails, a fallen one lies on the ground; the swing goes nowhere.
    static constexpr float GIANT_PENALTY = 25.f;
    // Holds behind the ball are worth less than nothing.
    static constexpr float BACKWARD_PENALTY = 2.f;
    // A practice target in reach is worth more than any hold further on: the rope pulls the
    // ball into it.
    static constexpr float GOAL_BONUS = 40.f;

    // Around the hold the ball swings at about the rope's length (its rest length after a
    // non-ground hold); the swing is checked for deadly things this close to its path.
    static constexpr float SWING_RADIUS = 4.2f;
    static constexpr float DANGER_CLEARANCE = 1.3f;

    // The layers the hook tests.
    static engine::LayerMask HookMask();
    // Touching it breaks the ball: the kill layer and bombs.
    static bool IsDeadly(const engine::Collider& collider);
    // Something deadly lies within `radius` of `point`.
    bool DangerNear(const engine::Vec3& point, float radius);
    // The way from `from` to a hold at `hold` and the swing under it pass something deadly.
    bool SwingMeetsDanger(const engine::Vec3& from, const engine::Vec3& hold);

    // A rocket in reach is taken before anything else, as a curious player would.
    static constexpr float ROCKET_BONUS = 1000.f;

    // Whether rockets are ridden; a planner that skips them never aims at one.
    bool takeRockets = true;

    // A hold met by a single direction of the fan only.
    static constexpr float GRAZE_PENALTY = 6.f;
    // Neighbouring directions whose touches lie closer than this meet the same hold.
    static constexpr float SAME_HOLD_DISTANCE = 2.f;

    // The best shot from `from`; not found when no direction reaches a hookable surface first.
    HookPlan Plan(const engine::Vec3& from) { return Plan(from, 0); }
    // The shot of the given rank among the distinct holds in reach, best first; the rank wraps
    // around, so a ball that gets nowhere with the best hold can try the others in turn.
    HookPlan Plan(const engine::Vec3& from, int rank);
    // Where a hook fired from `from` along `direction` first touches something; false when it
    // touches nothing in reach. `attach` tells whether that touch holds the hook.
    bool Trace(const engine::Vec3& from, const engine::Vec3& direction, engine::Vec3& point, bool& attach,
               bool& ground);

private:
    // Inside a plan the probes ask what lies in reach of the ball, gathered once per plan: the
    // hookable layers, and the deadly colliders (the answers are those of whole-world queries).
    engine::OverlapRegion m_hookReach{HookMask()};
    engine::OverlapRegion m_dangerReach{engine::LayerMask(), &IsDeadly};
    std::vector<engine::Collider*> m_next;
    std::vector<engine::Collider*> m_around;
    std::vector<engine::Collider*> m_danger;
    std::vector<HookPlan> m_holds;
    // Whether danger lies around the plan's start, asked once per plan (-1: not yet).
    bool DangerAtStart(const engine::Vec3& from);
    int m_startDanger = -1;
    bool m_planning = false;
    bool m_traceRocket = false;  // the last trace ended on a rocket
    bool m_traceGoal = false;    // the last Trace touched a practice target
    bool m_traceGiant = false;   // the last Trace held on a walking or fallen giant
};

}  // namespace tetherdash
