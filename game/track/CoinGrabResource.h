#pragma once
// A coin of a coin line: a grab resource with a pickup sphere. The coin-reach upgrade widens the
// sphere for good (bought between levels, it applies to the coins already laid out), and a
// running magnet power-up widens it further while it runs, so the ball grabs coins from further
// away.
#include <any>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/track/IGrabResource.h"

namespace engine {
class SphereCollider;
}
namespace Vexlo::Tech {
class EventManager;
}

class CoinGrabResource : public IGrabResource {
public:
    static constexpr float DEFAULT_PICKUP_RADIUS = 5.f;

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Grab(IBall& ball) override;

    // The magnet's reaction: the configured radius while the power runs, the resting radius once
    // it ends.
    void OnMagnetPowerInteraction(bool powerStatus, float magnetColliderRadius);
    // 5 plus what the coin-reach upgrade adds.
    static float RestingRadius();

    engine::Ref<engine::SphereCollider> m_SphereCollider;

private:
    void OnMagnetEvent(const std::any& data);
    void OnUpgrade(const std::any& data);
    void ApplyRadius();

    engine::Subscription m_Magnet;
    engine::Subscription m_Upgrade;
    bool m_MagnetOn = false;
    float m_MagnetRadius = DEFAULT_PICKUP_RADIUS;
};
