#include "game/economy/UICoin.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(UICoin)

void UICoin::Fields(engine::FieldVisitor& f) {
    f("m_SpinDegreesPerSecond", m_SpinDegreesPerSecond, 0.f, 1e6f);
}

void UICoin::Start() {
    // The sign comes from an integer range holding only 0, so every coin spins the same way.
    const float sign = engine::Runtime::Get().random().Range(0, 1) == 0 ? 1.f : -1.f;
    m_RandomRotation = engine::Vec3(0.f, 0.f, sign);
}

void UICoin::Update() {
    engine::Transform* t = transform();
    const float dt = engine::GameTime().deltaTime;
    const engine::Vec3 euler = m_RandomRotation * dt * m_SpinDegreesPerSecond;
    t->SetLocalRotation(t->localRotation() * engine::EulerToQuat(euler));
}
