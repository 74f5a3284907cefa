/*
 * Keeps two subscriptions while enabled: one to level loads on the event bus, one to the win event
 * of the current race runner. Each level load repeats the runner search and moves the second
 * subscription if the runner has changed.
 */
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
    if (Vexlo::Tech::EventManager* bus = sdk ? sdk->GetManager<Vexlo::Tech::EventManager>() : nullptr)
        m_LevelLoaded =
            bus->Listen(Bindings::Events::OnLevelLoaded, {this, &RaceLevelCompleteMission::OnLevelLoaded});
    ListenToRaceRunner();
}

void RaceLevelCompleteMission::OnDisable() {
    m_LevelLoaded.Reset();
    m_RaceWon.Reset();
    // Must be cleared with the subscription: otherwise enabling again with the same runner would
    // return early in ListenToRaceRunner and no win would be heard.
    m_RaceRunner = nullptr;
}

void RaceLevelCompleteMission::OnLevelLoaded(const std::any&) {
    ListenToRaceRunner();
}

void RaceLevelCompleteMission::ListenToRaceRunner() {
    IRaceWinSource* source = engine::Runtime::Get().FindObjectOfType<IRaceWinSource>();
    // A source that is not a Component yields null here and is treated as no runner.
    auto* runner = dynamic_cast<engine::Component*>(source);
    if (runner && runner == m_RaceRunner.Get()) return;
    m_RaceWon.Reset();
    m_RaceRunner = runner;
    if (runner)
        m_RaceWon = source->RaceLevelWonEvent().Subscribe({this, &RaceLevelCompleteMission::OnRaceLevelWon});
}
