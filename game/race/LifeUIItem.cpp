/*
 * Swaps two objects to show one life as held or empty, and plays a scale punch when the held one
 * comes on in view. The active object's own activeSelf flag is the only record of the state, and
 * IsActive() reads it back from there.
 */
#include "game/race/LifeUIItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(LifeUIItem)

void LifeUIItem::Fields(engine::FieldVisitor& f) {
    f("m_Active", m_Active);
    f("m_InActive", m_InActive);
    f("m_GainPunch", m_GainPunch);
    f("m_GainPunchSeconds", m_GainPunchSeconds);
}

void LifeUIItem::Init(const std::string&) {}

void LifeUIItem::MarkActive() {
    // Read before the objects are switched, since afterwards IsActive() would report true and a
    // gain could no longer be told from a redraw.
    const bool gained = !IsActive();
    if (engine::GameObject* a = m_Active.Get()) a->SetActive(true);
    if (engine::GameObject* i = m_InActive.Get()) i->SetActive(false);
    // Only a life won in sight jumps (not the hearts a level starts with).
    if (!gained || !gameObject()->activeInHierarchy()) return;
    engine::Transform* t = transform();
    // Ends a punch still running before the next begins, so two don't work on the same scale.
    engine::Tweens::KillTarget(t, true);
    engine::Tweens::PunchScale(t, engine::Vec3(m_GainPunch), m_GainPunchSeconds, 6, 0.6f);
}

void LifeUIItem::MarkInactive() {
    if (engine::GameObject* a = m_Active.Get()) a->SetActive(false);
    if (engine::GameObject* i = m_InActive.Get()) i->SetActive(true);
}

engine::Transform* LifeUIItem::ActiveTransform() const {
    engine::GameObject* a = m_Active.Get();
    return a ? a->transform() : nullptr;
}

engine::Vec3 LifeUIItem::UIPosition() const {
    engine::Transform* t = ActiveTransform();
    return t ? t->position() : engine::Vec3(0.f);
}

bool LifeUIItem::IsActive() const {
    engine::GameObject* a = m_Active.Get();
    return a && a->activeSelf();
}
