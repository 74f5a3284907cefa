/*
 * Runs the whole reaction to the ball's touch from OnBallHit: the intact target goes, the pieces
 * fly, the goal is reported and the rope is dropped. The sent flag guards only the goal part, so
 * sound, cheer and event happen once per target.
 */
#include "game/practice/PractiveTargetV2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/ball/Ball.h"
#include "game/practice/Fracture.h"
#include "game/practice/PracticeGoals.h"
#include "game/presentation/TextFeedback.h"
#include "game/track/TrackServices.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(PractiveTargetV2)

void PractiveTargetV2::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_FracturedTarget", m_FracturedTarget);
    f("m_DisplayParent", m_DisplayParent);
    f("m_Collider", m_Collider);
    f("m_AppreciationHeight", m_AppreciationHeight, 0.f, 1e6f);
}

void PractiveTargetV2::OnBallHit(IBall& ball) {
    // Collider and intact display go before BreakTarget(), so the released pieces do not start
    // inside a solid, visible target.
    if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    if (engine::GameObject* display = m_DisplayParent.Get()) display->SetActive(false);
    BreakTarget();
    OnGoalComplete();
    ball.HookHitHookBreakLayer();
}

void PractiveTargetV2::BreakTarget() {
    TrackServices::PlayParticle(Bindings::Particles::TargetBreakParticle, transform()->position());
    if (Fracture* pieces = m_FracturedTarget.Get()) pieces->Break();
}

void PractiveTargetV2::OnGoalComplete() {
    if (m_HasSentGoalCompleteEvent) return;
    // Set before the event goes out, so a listener that calls back into this method returns at
    // once.
    m_HasSentGoalCompleteEvent = true;
    TrackServices::PlaySound(Bindings::Sounds::GlassBreak);
    Vexlo::Tech::TextFeedback::AppreciateAbove(transform()->position(), m_AppreciationHeight);
    PracticeGoals::Raise(*this);
}
