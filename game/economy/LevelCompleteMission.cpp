/*
 * Adds one to the mission's count at each OnGameEnd event while the component is enabled. If the
 * SDK or event manager is absent in OnEnable, no subscription is made and nothing is counted.
 */
#include "game/economy/LevelCompleteMission.h"

#include "engine/data/TypeRegistry.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(LevelCompleteMission)

void LevelCompleteMission::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (Vexlo::Tech::EventManager* bus = sdk ? sdk->GetManager<Vexlo::Tech::EventManager>() : nullptr)
        m_Subscription = bus->Listen(Bindings::Events::OnGameEnd, {this, &LevelCompleteMission::OnGameEnd});
}

void LevelCompleteMission::OnDisable() {
    m_Subscription.Reset();
}

void LevelCompleteMission::OnGameEnd(const std::any&) {
    Count(1, false);
}
