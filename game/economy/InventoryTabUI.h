/*
 * Keeps a tab's set, panel and coming-soon flag for the shop to query, along with the size the tab
 * returns to. Setup fills these and has to come before Select and Deselect, which both work from
 * that size.
 */
#pragma once
// One tab of the shop: its set's name and category; selected, it widens and shows its panel.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/economy/InventorySet.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class InventoryTabUI : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    void Setup(engine::GameObject* panel, InventorySet set, CollectionCategory category, bool comingSoon,
               const std::string& sprite);
    void Select();
    void Deselect();
    void OnClickHandler();

    InventorySet set() const { return m_Set; }
    bool comingSoon() const { return m_ComingSoon; }
    engine::GameObject* panel() const { return m_Panel.Get(); }

private:
    engine::Ref<engine::Text> m_SetLabel;
    engine::Ref<engine::Text> m_CategoryLabel;
    engine::Ref<engine::GameObject> m_Panel;
    InventorySet m_Set = InventorySet::Balls;
    // Stored and handed out; the tab itself does not act on it.
    bool m_ComingSoon = false;
    engine::Vec2 m_InitialSize{0.f};
};
