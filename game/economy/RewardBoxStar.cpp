/*
 * Shows a box as lit or empty by switching its star and two backgrounds. The lit state is not
 * stored but read back from the star object, so a box without a star reports unlit even after
 * SetLit(true). Each bound object is optional.
 */
#include "game/economy/RewardBoxStar.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

ENGINE_COMPONENT(RewardBoxStar)

void RewardBoxStar::Fields(engine::FieldVisitor& f) {
    f("m_Star", m_Star);
    f("m_BGInactive", m_BGInactive);
    f("m_BGActive", m_BGActive);
    f("m_FlyingStarTemplate", m_FlyingStarTemplate);
}

void RewardBoxStar::SetLit(bool lit) {
    if (engine::GameObject* star = m_Star.Get()) star->SetActive(lit);
    if (engine::GameObject* on = m_BGActive.Get()) on->SetActive(lit);
    if (engine::GameObject* off = m_BGInactive.Get()) off->SetActive(!lit);
}

bool RewardBoxStar::lit() const {
    const engine::GameObject* star = m_Star.Get();
    return star && star->activeSelf();
}

// Null when there is no star or it has no RectTransform, so callers must check.
engine::RectTransform* RewardBoxStar::GetStarRectTransform() const {
    engine::GameObject* star = m_Star.Get();
    return star ? star->GetComponent<engine::RectTransform>() : nullptr;
}
