/*
 * Keeps a life count, saves it through DBManager and draws it as a row of items. Init() must come
 * first, because it both loads the count and finds m_DBManager; until then the count is 0 and
 * changes aren't saved. AddLife() and ReduceLife() share ChangeLifeBy(), which clamps, saves, logs
 * and redraws through BuildUI().
 */
#include "game/race/LifeUIPanel.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "game/economy/InventoryController.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/race/LifeUIItem.h"

ENGINE_COMPONENT(LifeUIPanel)

void LifeUIPanel::Payload::Fields(engine::FieldVisitor& f) {
    f("CurrentLife", CurrentLife);
}

void LifeUIPanel::Fields(engine::FieldVisitor& f) {
    f("m_LifeUIOrdered", m_LifeUIOrdered);
    f("m_BallSkinIcon", m_BallSkinIcon);
    f("m_NoLifeHint", m_NoLifeHint);
}

void LifeUIPanel::Init() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_DBManager = sdk->GetManager<Vexlo::Tech::DBManager>();
    // Without a DBManager the panel still works from the default of 0 lives, but the count then
    // lasts only as long as this component.
    m_CurrentPayload = m_DBManager ? m_DBManager->GetPayload(DBKey(), DefaultPayload()) : DefaultPayload();
    // A save from a build with more hearts (or a hand-edited one) never shows more than we have.
    m_CurrentPayload.CurrentLife = std::clamp(m_CurrentPayload.CurrentLife, 0, MaxLives());
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    InventoryController* inventory = sdk ? sdk->GetManager<InventoryController>() : nullptr;
    const std::string sprite = inventory ? inventory->GetCurrentItemSprite(InventorySet::Balls) : std::string();
    if (engine::UIImage* icon = m_BallSkinIcon.Get(); icon && !sprite.empty()) icon->SetSpritePath(sprite);
    for (const auto& item : m_LifeUIOrdered)
        if (LifeUIItem* i = item.Get()) i->Init(sprite);
    BuildUI();
}

void LifeUIPanel::AddLife() {
    ChangeLifeBy(1);
}

void LifeUIPanel::ReduceLife() {
    ChangeLifeBy(-1);
}

void LifeUIPanel::ChangeLifeBy(int delta) {
    const int before = m_CurrentPayload.CurrentLife;
    // With 3 items, adding at 3 stays at 3 and reducing at 0 stays at 0. Such a call still saves
    // and redraws, but logs no event.
    m_CurrentPayload.CurrentLife = std::clamp(before + delta, 0, MaxLives());
    if (m_DBManager) m_DBManager->SetPayload(DBKey(), m_CurrentPayload);
    if (m_CurrentPayload.CurrentLife != before)
        engine::Runtime::Get()
            .events()
            .Write("life")
            .Str("change", delta > 0 ? "gained" : "spent")
            .Int("lives", m_CurrentPayload.CurrentLife);
    BuildUI();
}

void LifeUIPanel::BuildUI() {
    // With 2 lives of 3, items 0 and 1 are on and item 2 is off. Redrawing is repeatable, since
    // MarkActive() jumps only on an item that was off.
    for (int i = 0; i < MaxLives(); ++i) {
        LifeUIItem* item = m_LifeUIOrdered[static_cast<size_t>(i)].Get();
        if (!item) continue;
        if (i < m_CurrentPayload.CurrentLife)
            item->MarkActive();
        else
            item->MarkInactive();
    }
    if (engine::GameObject* hint = m_NoLifeHint.Get()) hint->SetActive(m_CurrentPayload.CurrentLife == 0);
}

engine::Transform* LifeUIPanel::GetLatestLifeTransform() const {
    const int life = m_CurrentPayload.CurrentLife;
    int index = -1;
    if (life == 0)
        index = 0;
    else if (life >= 1 && life <= MaxLives())
        index = life - 1;
    // With no items at all, 0 lives still picks index 0, so this check returns null instead of
    // reading an empty vector.
    if (index < 0 || index >= MaxLives()) return nullptr;
    LifeUIItem* item = m_LifeUIOrdered[static_cast<size_t>(index)].Get();
    return item ? item->transform() : nullptr;
}
