#pragma once
// The glass target: the hook holds on it, and the ball itself touching it shatters it into its
// pre-cut pieces and meets the goal once; the ball then drops its rope.
#include "engine/core/Object.h"
#include "game/practice/IGoal.h"
#include "game/practice/PracticeTarget.h"

namespace engine {
class Collider;
}
class Fracture;

class PractiveTargetV2 : public PracticeTarget, public IGoal {
public:
    float m_AppreciationHeight = 8.f;  // height of the cheer above the target (units)
    void Fields(engine::FieldVisitor& f) override;

    void OnBallHit(IBall& ball) override;
    void OnGoalComplete() override;

    void BreakTarget();
    bool HasSentGoal() const { return m_HasSentGoalCompleteEvent; }

    engine::Ref<Fracture> m_FracturedTarget;
    engine::Ref<engine::GameObject> m_DisplayParent;
    engine::Ref<engine::Collider> m_Collider;

private:
    bool m_HasSentGoalCompleteEvent = false;
};
