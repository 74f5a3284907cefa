#include "game/economy/LevelCompleteMission.h"

#include "engine/data/TypeRegistry.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(LevelCompleteMission)

void LevelCompleteMission::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_EventManager = sdk ? sdk->GetManager<Vexlo::Tech::EventManager>() : nullptr;
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get())
        m_Subscription = bus->Listen(Bindings::Events::OnGameEnd, {this, &LevelCompleteMission::OnGameEnd});
}

void LevelCompleteMission::OnDisable() {
    m_Subscription.Reset();
}

void LevelCompleteMission::OnGameEnd(const std::any&) {
    Count(1, false);
}
