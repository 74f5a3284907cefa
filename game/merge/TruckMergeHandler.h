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
    float m_ShrinkFactor = 0.8f;    // the old model shrinks to this factor of its scale before the swap
    float m_ShrinkSeconds = 0.2f;   // seconds of that shrink
    float m_PunchAmount = 0.2f;     // the new model's punch, added to its scale
    float m_PunchSeconds = 0.8f;    // seconds of that punch
    int m_PunchVibrato = 8;         // shakes in that punch
    float m_PunchElasticity = 1.f;  // how far the punch swings back (0..1)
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
