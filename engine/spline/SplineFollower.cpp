/*
 * Moves an object along a spline by keeping a percent and posing the transform from it. The update
 * callbacks feed Tick, which lets just the chosen phase through to Move; Move steps in world
 * units, applies the wrap mode and converts back to a percent. SetPercent and Move both finish in
 * ApplyPose, and both keep the percent inside the clip range.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineComputer.h"

ENGINE_COMPONENT(engine::SplineFollower)

namespace engine {

namespace {
// A step longer than many clip ranges (a paused game resuming) still ends inside the range.
constexpr int MAX_TURNS_PER_STEP = 64;
}  // namespace

void SplineFollower::Start() {
    // A SetPercent call made before Start has already placed the object, and that position is
    // kept.
    if (!m_placed) Restart();
}

void SplineFollower::Restart() {
    SplineComputer* s = spline();
    if (!s) return;
    m_atEnd = false;
    SetPercent(m_AutoStartPosition ? s->Project(transform()->position(), m_ClipFrom, m_ClipTo)
                                   : m_StartPercent);
}

void SplineFollower::SetPercent(double percent) {
    // clamp would pass NaN through, so non-finite input goes to the clip start instead.
    m_percent = std::isfinite(percent) ? std::clamp(percent, m_ClipFrom, m_ClipTo) : m_ClipFrom;
    m_placed = true;
    m_atEnd = false;
    ApplyPose();
}

void SplineFollower::Update() {
    Tick(SplineUpdateMethod::Update);
}
void SplineFollower::FixedUpdate() {
    Tick(SplineUpdateMethod::FixedUpdate);
}
void SplineFollower::LateUpdate() {
    Tick(SplineUpdateMethod::LateUpdate);
}

void SplineFollower::Tick(SplineUpdateMethod phase) {
    if (phase != m_UpdateMethod || !m_Follow) return;
    Move(m_FollowSpeed * GameTime().deltaTime);
}

void SplineFollower::Move(float distance) {
    SplineComputer* s = spline();
    if (!s || !std::isfinite(distance)) return;
    const double length = s->CalculateLength();
    // Also protects the division by length below.
    if (length <= 0.0) return;
    const double lo = m_ClipFrom * length;
    const double hi = m_ClipTo * length;
    const double range = hi - lo;
    const double sign = m_Direction == SplineDirection::Forward ? 1.0 : -1.0;
    double at = m_percent * length + sign * distance;

    switch (m_WrapMode) {
        case SplineWrapMode::Default: {
            // Landing exactly on an end is not out. The callback fires on the first step past it,
            // then stays quiet until a step ends inside the range or SetPercent resets m_atEnd.
            const bool out = at > hi || at < lo;
            at = std::clamp(at, lo, hi);
            if (out && !m_atEnd && onEndReached) onEndReached();
            m_atEnd = out;
            break;
        }
        case SplineWrapMode::Loop:
            if (range <= 0.0) {
                at = lo;
            } else if (at > hi || at < lo) {
                // With lo = 2, hi = 10 and at = 27, three whole ranges of 8 come off, leaving 3.
                // The callback still runs once for the step.
                at = lo + (at - lo) - std::floor((at - lo) / range) * range;
                if (onEndReached) onEndReached();
            }
            break;
        case SplineWrapMode::PingPong:
            for (int i = 0; i < MAX_TURNS_PER_STEP && (at > hi || at < lo); ++i) {
                // Reflects at the end that was crossed: in 0..10, 23 becomes -3, then 3, with two
                // direction flips and two callbacks.
                at = at > hi ? 2.0 * hi - at : 2.0 * lo - at;
                m_Direction = m_Direction == SplineDirection::Forward ? SplineDirection::Backward
                                                                      : SplineDirection::Forward;
                if (onEndReached) onEndReached();
            }
            // An empty range never satisfies the loop test, so the turn cap ends it and this
            // brings the value back.
            at = std::clamp(at, lo, hi);
            break;
    }
    m_percent = std::clamp(at / length, m_ClipFrom, m_ClipTo);
    ApplyPose();
}

void SplineFollower::ApplyPose() {
    SplineComputer* s = spline();
    // The curve moves with its own object's transform, so posing that object would drag the curve
    // along.
    if (!s || s->gameObject() == gameObject()) return;
    m_result = s->Evaluate(m_percent);
    if (m_ApplyRotation) {
        transform()->SetPositionAndRotation(m_result.position, m_result.rotation);
    } else {
        transform()->SetPosition(m_result.position);
    }
}

void SplineFollower::Fields(FieldVisitor& f) {
    SplineUser::Fields(f);
    if (f.EnterField("m_StartPercent")) {
        Visit(f, m_StartPercent);
        // Written as a negated range test so that NaN is rejected too.
        if (f.reading() && !(m_StartPercent >= 0.0 && m_StartPercent <= 1.0)) f.Fail("a percent from 0 to 1");
        f.LeaveField();
    }
    f("m_AutoStartPosition", m_AutoStartPosition);
    f("m_FollowSpeed", m_FollowSpeed);
    f("m_Direction", m_Direction);
    f("m_WrapMode", m_WrapMode);
    f("m_Follow", m_Follow);
    f("m_UpdateMethod", m_UpdateMethod);
    f("m_ApplyRotation", m_ApplyRotation);
}

}  // namespace engine
