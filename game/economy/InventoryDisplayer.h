#pragma once
// The shop's 3D preview: the shown item's model under ObjectParent (a trail on the current
// ball), presented by the handler of the item's set (handler components on its children).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/InventorySet.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class IInventoryDisplayHandler;
class InventoryController;
struct InventoryItem;

class InventoryDisplayer : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

    // Replaces the preview with `item`'s model and starts its set's handler.
    void SpawnDisplayItem(const InventoryItem& item, InventoryController& inventory);
    void DisplayEnter(const InventoryItem& item);
    engine::GameObject* shownModel() const { return m_Shown.Get(); }

    engine::Ref<engine::Transform> ObjectParent;

private:
    IInventoryDisplayHandler* HandlerFor(InventorySet set) const;

    IInventoryDisplayHandler* Active() const;

    std::vector<engine::Ref<engine::Component>> m_Handlers;
    engine::Ref<engine::Component> m_Active;
    engine::Ref<engine::GameObject> m_Shown;
};
