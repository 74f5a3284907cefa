#include "game/race/LifeUIItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(LifeUIItem)

void LifeUIItem::Fields(engine::FieldVisitor& f) {
    f("m_Active", m_Active);
    f("m_InActive", m_InActive);
}

void LifeUIItem::Init(const std::string&) {}

void LifeUIItem::MarkActive() {
    if (engine::GameObject* a = m_Active.Get()) a->SetActive(true);
    if (engine::GameObject* i = m_InActive.Get()) i->SetActive(false);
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
