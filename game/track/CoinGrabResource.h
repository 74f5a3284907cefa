#pragma once
// A coin of a coin line: a grab resource with a pickup sphere. A running magnet power-up widens
// the sphere so the ball grabs coins from further away.
#include "engine/core/Object.h"
#include "game/track/IGrabResource.h"

namespace engine {
class SphereCollider;
}

class CoinGrabResource : public IGrabResource {
public:
    static constexpr float DEFAULT_PICKUP_RADIUS = 5.f;

    void Fields(engine::FieldVisitor& f) override;
    void Grab(IBall& ball) override;

    // The magnet's reaction: the configured radius while the power runs, 5 once it ends. The
    // power-up module raises OnMagnetPowerInteraction with its configuration record; the
    // subscription is made where that record type is defined.
    void OnMagnetPowerInteraction(bool powerStatus, float magnetColliderRadius);

    engine::Ref<engine::SphereCollider> m_SphereCollider;
};
