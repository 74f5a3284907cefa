/*
 * Bursts the bottle when a ball touches it. OnBallHit turns off the colliders and the whole model,
 * BreakBottle shows the broken model and kicks its pieces, OnGoalComplete reports the goal, and
 * the ball is told last. m_HasSentGoalCompleteEvent limits the goal event and the glass sound to
 * one time.
 */
#include "game/practice/BottlePractice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ball/Ball.h"
#include "game/practice/PracticeGoals.h"
#include "game/presentation/TextFeedback.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(BottlePractice)

void BottlePractice::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_BrokenBottle", m_BrokenBottle);
    f("m_DisplayParent", m_DisplayParent);
    f("m_Colliders", m_Colliders);
    f("m_AppreciationHeight", m_AppreciationHeight, 0.f, 1e6f);
    f("m_PieceSidePush", m_PieceSidePush, 0.f, 1e6f);
    f("m_PieceUpPush", m_PieceUpPush, 0.f, 1e6f);
}

void BottlePractice::OnBallHit(IBall& ball) {
    for (const auto& c : m_Colliders)
        if (engine::Collider* collider = c.Get()) collider->SetEnabled(false);
    if (engine::GameObject* display = m_DisplayParent.Get()) display->SetActive(false);
    BreakBottle();
    OnGoalComplete();
    ball.HookHitHookBreakLayer();
}

void BottlePractice::BreakBottle() {
    // Comes before the null check, so the cheer shows even when no broken model is set.
    Vexlo::Tech::TextFeedback::AppreciateAbove(transform()->position(), m_AppreciationHeight);
    engine::GameObject* broken = m_BrokenBottle.Get();
    if (!broken) return;
    broken->SetActive(true);
    engine::Random& rng = engine::Runtime::Get().random();
    for (engine::Rigidbody* piece : broken->GetComponentsInChildren<engine::Rigidbody>(true)) {
        // An even chance for each piece: with the default push a draw of 0.3 gives 200 and a draw
        // of 0.7 gives -200.
        const float side = rng.Range(0.f, 1.f) < 0.5f ? m_PieceSidePush : -m_PieceSidePush;
        // A kinematic body ignores forces, so this has to come before the push.
        piece->SetIsKinematic(false);
        piece->AddForce(engine::Vec3(side, m_PieceUpPush, 0.f), engine::ForceMode::Impulse);
    }
}

void BottlePractice::OnGoalComplete() {
    if (m_HasSentGoalCompleteEvent) return;
    m_HasSentGoalCompleteEvent = true;
    PracticeGoals::Raise(*this);
    TrackServices::PlaySound(Vexlo::Tech::Bindings::Sounds::GlassBreak);
}
