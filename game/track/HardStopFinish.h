#pragma once
// The finish of a level without a bonus: the first time the player's ball enters the trigger it
// stops for good, confetti plays and the level ends (the ball's hard stop raises OnGameEnd).
#include "engine/core/Component.h"

class HardStopFinish : public engine::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    void OnTriggerEnter(engine::Collider& other) override;
    // Stops the player's ball at the finish.
    void StartBonus();

    bool HasFinished() const { return m_HasBonusFinished; }

private:
    bool m_HasBonusFinished = false;
};
