#pragma once
// Counts finished levels (every OnGameEnd). It does not stop at the goal: its card makes it ready.
#include <any>

#include "engine/core/Subscription.h"
#include "game/economy/IMission.h"

class LevelCompleteMission : public IMission {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameEnd(const std::any& data);

    engine::Subscription m_Subscription;
};
