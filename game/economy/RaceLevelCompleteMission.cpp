#include "game/economy/RaceLevelCompleteMission.h"

#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "game/economy/IRaceWinSource.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(RaceLevelCompleteMission)

void RaceLevelCompleteMission::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_EventManager = sdk ? sdk->GetManager<Vexlo::Tech::EventManager>() : nullptr;
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get())
        bus->StartListening(Bindings::Events::OnLevelLoaded, {this, &RaceLevelCompleteMission::OnLevelLoaded});
    ListenToRaceRunner();
}

void RaceLevelCompleteMission::OnDisable() {
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get())
        bus->StopListening(Bindings::Events::OnLevelLoaded, {this, &RaceLevelCompleteMission::OnLevelLoaded});
    StopListeningToRaceRunner();
}

void RaceLevelCompleteMission::OnLevelLoaded(const std::any&) {
    ListenToRaceRunner();
}

void RaceLevelCompleteMission::ListenToRaceRunner() {
    IRaceWinSource* source = engine::Runtime::Get().FindObjectOfType<IRaceWinSource>();
    auto* runner = dynamic_cast<engine::Component*>(source);
    if (runner && runner == m_RaceRunner.Get()) return;
    StopListeningToRaceRunner();
    if (!runner) return;
    source->RaceLevelWonEvent().AddListener({this, &RaceLevelCompleteMission::OnRaceLevelWon});
    m_RaceRunner = runner;
}

void RaceLevelCompleteMission::StopListeningToRaceRunner() {
    if (auto* source = dynamic_cast<IRaceWinSource*>(m_RaceRunner.Get()))
        source->RaceLevelWonEvent().RemoveListener({this, &RaceLevelCompleteMission::OnRaceLevelWon});
    m_RaceRunner = nullptr;
}
