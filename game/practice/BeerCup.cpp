#include "game/practice/BeerCup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/practice/PracticeGoals.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(BeerCup)

namespace {
// The squash chain: y scale and seconds of each step.
constexpr float CUP_SQUASH[][2] = {{1.25f, 0.1f}, {0.9f, 0.1f}, {1.1f, 0.05f}, {1.f, 0.05f}};
}  // namespace

void BeerCup::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_BottleTransform", m_BottleTransform);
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
    engine::Sequence chain = engine::Tweens::NewSequence();
    for (const auto& step : CUP_SQUASH)
        chain.Append(engine::Tweens::ScaleY(cup, step[0], step[1]).SetEase(engine::Ease::InOutSine));
}

void BeerCup::OnGoalComplete() {
    if (m_HasSentGoalCompleteEvent) return;
    m_HasSentGoalCompleteEvent = true;
    PracticeGoals::Raise(*this);
}
