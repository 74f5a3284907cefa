/*
 * Measures the offset from itself to the target once in Start, then moves part of the way to
 * target minus offset every frame. A set target makes Start overwrite the offset loaded through
 * Fields.
 */
#include "game/presentation/CamFollow.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace Vexlo::Tech {

ENGINE_COMPONENT(CamFollow)

void CamFollow::Fields(engine::FieldVisitor& f) {
    f("target", target);
    f("offset", offset);
    f("m_CatchUpRate", m_CatchUpRate, 0.f, 1e6f);
}

void CamFollow::Start() {
    if (engine::Transform* t = target.Get()) offset = t->position() - transform()->position();
}

void CamFollow::Update() {
    engine::Transform* t = target.Get();
    if (!t) return;
    // At rate 8 a 0.02 s frame closes 0.16 of the gap; a 0.2 s frame would give 1.6, and the clamp
    // stops it at 1 so the camera cannot overshoot.
    const float fraction = engine::Clamp(m_CatchUpRate * engine::GameTime().deltaTime, 0.f, 1.f);
    transform()->SetPosition(
        engine::LerpUnclamped(transform()->position(), t->position() - offset, fraction));
}

}  // namespace Vexlo::Tech
