#pragma once
// Counts races won: levels with computer racers that end in a win. It does not stop at the goal:
// its card makes it ready.
#include <any>

#include "engine/core/Object.h"
#include "game/economy/IMission.h"

namespace Vexlo::Tech {
class EventManager;
}
class GameLevelManager;

class RaceLevelCompleteMission : public IMission {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnRaceLevelWon() { Count(1, false); }

private:
    void OnGameEnd(const std::any& data);

    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Ref<GameLevelManager> m_GameLevelManager;
};
