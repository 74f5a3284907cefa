/*
 * Rewards the first ball through the hoop, by distance for the player and by a fixed spill for an
 * AI ball. Both paths check m_Used first and end in DisableHoop, which sets it.
 */
#include "game/track/Hoop.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/track/IBall.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(Hoop)

void Hoop::Fields(engine::FieldVisitor& f) {
    HoopBase::Fields(f);
    f("m_CenterPoint", m_CenterPoint);
}

void Hoop::OnBallHit(IBall& ball) {
    OnPlayerBallPassed(ball);
}

void Hoop::OnPlayerBallPassed(IBall& ball) {
    if (m_Used) return;  // two balls in one step: the first takes the hoop
    engine::Transform* ballTransform = ball.SelfTransform();
    engine::Transform* center = m_CenterPoint.Get() ? m_CenterPoint.Get() : transform();
    // The distance picks the payout: 0.5 gives 10 coins, exactly 1 gives 7 and exactly 3 gives 5.
    // A ball without a transform counts as distance 0.
    const float d = ballTransform ? glm::length(center->position() - ballTransform->position()) : 0.f;
    Appreciate();
    TrackServices::PlaySound(Vexlo::Tech::Bindings::Sounds::HoopPass);
    StartCoinBurst(CoinsForDistance(d));
    PlayVFX();
    DisableHoop();
}

void Hoop::OnAIBallHit(IBall& aiBall) {
    if (m_Used) return;
    if (engine::Transform* t = aiBall.SelfTransform()) SpillForAI(t->position());
    PlayVFX();
    DisableHoop();
}
