#pragma once
// Counts races won: it listens to the race-win notification of the game scene's race runner,
// found again whenever a level loads (the game scene, and its runner, come and go with the
// shop). It does not stop at the goal: its card makes it ready.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/economy/IMission.h"

class RaceLevelCompleteMission : public IMission {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnRaceLevelWon() { Count(1, false); }

private:
    void OnLevelLoaded(const std::any& data);
    void ListenToRaceRunner();

    engine::Ref<engine::Component> m_RaceRunner;
    engine::Subscription m_LevelLoaded;
    engine::Subscription m_RaceWon;
};
