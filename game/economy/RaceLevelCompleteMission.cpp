#include "game/economy/RaceLevelCompleteMission.h"

#include "engine/data/TypeRegistry.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(RaceLevelCompleteMission)

void RaceLevelCompleteMission::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_EventManager = sdk ? sdk->GetManager<Vexlo::Tech::EventManager>() : nullptr;
    m_GameLevelManager = sdk ? sdk->GetManager<GameLevelManager>() : nullptr;
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get())
        bus->StartListening(Bindings::Events::OnGameEnd, {this, &RaceLevelCompleteMission::OnGameEnd});
}

void RaceLevelCompleteMission::OnDisable() {
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get())
        bus->StopListening(Bindings::Events::OnGameEnd, {this, &RaceLevelCompleteMission::OnGameEnd});
}

void RaceLevelCompleteMission::OnGameEnd(const std::any&) {
    const GameLevelManager* levels = m_GameLevelManager.Get();
    const HCLevelConfig* config = levels ? levels->CurrentLevelConfig() : nullptr;
    if (config && config->IsAILevel) OnRaceLevelWon();
}
