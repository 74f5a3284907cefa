#pragma once
// The start of the bonus run: the first time the player's ball enters the trigger it hands the
// ball over to its launch. A respawn at a checkpoint re-arms it.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Vexlo::Tech {
class EventManager;
}

class BonusStart : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void StartBonus();
    // Starts the bonus unless it has started (a race won short of the trigger).
    void StartBonusOnce();
    void OnPlayerSpawnedAtCheckpoint(const std::any& data);
    bool HasBonusStarted() const { return m_HasBonusStarted; }

    engine::Ref<engine::Transform> m_StartingPoint;

private:
    bool m_HasBonusStarted = false;
    engine::Subscription m_Spawned;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
};
