#pragma once
// The kicker at the edge of a coin platform: a parked coin pushed into it is flung up and sent
// flying to the player's ball. Coins already moving are left alone.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class ScraperTrigger : public engine::Component {
public:
    static constexpr float KICK_SIDEWAYS = 1.f;
    static constexpr float KICK_FORWARD = 50.f;  // times a random share in [0.3, 0.7]
    static constexpr float KICK_TORQUE = 5000.f;
    static constexpr float FOLLOW_DELAY = 0.9f;

    void OnTriggerEnter(engine::Collider& other) override;
};
