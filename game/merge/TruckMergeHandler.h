#pragma once
// Another way to show the current highest merge object: the model stands under a holder and is
// swapped with a shrink and a punch on every new ball level. Also carries the merge screen's
// developer keys: A places waiting chests now, H shows the merge screen.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

class MergeManager;

class TruckMergeHandler : public engine::Component {
public:
    static constexpr float SHRINK_FACTOR = 0.8f;
    static constexpr float SHRINK_SECONDS = 0.2f;
    static constexpr float PUNCH_AMOUNT = 0.2f;
    static constexpr float PUNCH_SECONDS = 0.8f;
    static constexpr int PUNCH_VIBRATO = 8;
    static constexpr float PUNCH_ELASTICITY = 1.f;
    static constexpr int DEBUG_CHEST_SECONDS = 2;
    static constexpr int DEBUG_CHEST_COINS = 100;

    // Queues a chest of 2 s and 100 coins.
    void AddNewChest();
    // Places waiting chests now.
    void SpawnChests();
    void OnObjectUpgraded(engine::Template* newTemplate);

    // The object shown now (the holder's first child), or null.
    engine::Transform* ShownObject() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void ShowTemplate(const engine::Template* tpl);

    engine::Ref<MergeManager> m_MergeManager;
    engine::Ref<engine::Transform> m_VisualHolder;
    engine::Subscription m_Upgraded;
};
