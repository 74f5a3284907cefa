#pragma once
// The kicker at the edge of a coin platform: a parked coin pushed into it is flung up and sent
// flying to the player's ball. Coins already moving are left alone.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class ScraperTrigger : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    float m_KickSideways = 1.f;  // sideways kick of a scraped coin
    float m_KickForward = 50.f;  // times a random share in [0.3, 0.7]
    float m_KickTorque = 5000.f;  // spin of a scraped coin
    float m_FollowDelay = 0.9f;  // seconds from the kick to the coin's flight to the counter
    void OnTriggerEnter(engine::Collider& other) override;
};
