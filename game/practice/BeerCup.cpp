/*
 * Rewards the first ball hit with a squash of the model, a particle effect and one goal event;
 * m_HasBeenRewarded stops later hits before any of these.
 */
#include "game/practice/BeerCup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/practice/PracticeGoals.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(BeerCup)

void BeerCup::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_BottleTransform", m_BottleTransform);
    f("m_Squash", m_Squash);
}

void BeerCup::OnBallHit(IBall&) {
    if (m_HasBeenRewarded) return;
    m_HasBeenRewarded = true;
    TweenBottle();
    TrackServices::PlayParticle(Vexlo::Tech::Bindings::Particles::CupLandFX, transform()->position());
    OnGoalComplete();
}

void BeerCup::TweenBottle() {
    engine::Transform* cup = m_BottleTransform.Get();
    if (!cup) return;
    // The steps play end to end: by default the y scale goes to 1.25, 0.9, 1.1 and back to 1 in
    // 0.1 + 0.1 + 0.05 + 0.05 = 0.3 s. The last step sets the scale the cup is left with.
    engine::Sequence chain = engine::Tweens::NewSequence();
    for (const engine::Vec2& step : m_Squash)
        chain.Append(engine::Tweens::ScaleY(cup, step.x, step.y).SetEase(engine::Ease::InOutSine));
}

void BeerCup::OnGoalComplete() {
    if (m_HasSentGoalCompleteEvent) return;
    m_HasSentGoalCompleteEvent = true;
    PracticeGoals::Raise(*this);
}
