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
}

void CamFollow::Start() {
    if (engine::Transform* t = target.Get()) offset = t->position() - transform()->position();
}

void CamFollow::Update() {
    engine::Transform* t = target.Get();
    if (!t) return;
    const float fraction = engine::Clamp(CATCH_UP_RATE * engine::GameTime().deltaTime, 0.f, 1.f);
    transform()->SetPosition(
        engine::LerpUnclamped(transform()->position(), t->position() - offset, fraction));
}

}  // namespace Vexlo::Tech
