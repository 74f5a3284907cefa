/*
 * Keeps a name and flag above a moving racer. SetNameAndFlag fills the label, StartTargetFollow
 * stores the target and places the label at once, and FixedUpdate then moves it by a limited
 * distance per physics step. Without a live target the label stays where it is.
 */
#include "game/race/RacerNameFlag.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

ENGINE_COMPONENT(RacerNameFlag)

namespace {
// RacerName returns a reference, so its fallback must be an object that outlives the call.
const std::string NO_NAME;
const engine::Vec3 WORLD_UP(0.f, 1.f, 0.f);
}  // namespace

void RacerNameFlag::Fields(engine::FieldVisitor& f) {
    f("m_RacerName", m_RacerName);
    f("m_FlagRenderer", m_FlagRenderer);
    f("m_OffsetDistance", m_OffsetDistance);
    f("m_FollowSpeed", m_FollowSpeed, 0.f, 1e6f);
}

void RacerNameFlag::SetNameAndFlag(const std::string& name, const std::string& flag) {
    if (m_RacerName) m_RacerName->text = name;
    // Stored even when empty, while the renderer then keeps the sprite it has.
    m_FlagSprite = flag;
    if (m_FlagRenderer && !flag.empty()) m_FlagRenderer->SetSprite(flag);
}

const std::string& RacerNameFlag::RacerName() const {
    return m_RacerName ? m_RacerName->text : NO_NAME;
}

void RacerNameFlag::StartTargetFollow(engine::Transform* target) {
    m_Target = target;
    if (target) transform()->SetPosition(target->position() + m_OffsetDistance * WORLD_UP);
    m_StartFollowing = true;
}

void RacerNameFlag::FixedUpdate() {
    engine::Transform* target = m_Target.Get();
    if (!m_StartFollowing || !target) return;
    const engine::Vec3 goal = target->position() + 2.f * m_OffsetDistance * WORLD_UP;
    const engine::Vec3 from = transform()->position();
    const engine::Vec3 delta = goal - from;
    const float distance = glm::length(delta);
    const float step = m_FollowSpeed * engine::GameTime().fixedDeltaTime;
    // Snapping to the goal within one step prevents overshoot and also keeps a zero distance out
    // of the division. At speed 250 and a 0.02 s step the limit is 5 units: 3 away lands on the
    // goal, 20 away covers a quarter of the gap.
    transform()->SetPosition(distance <= step ? goal : from + delta * (step / distance));
}
