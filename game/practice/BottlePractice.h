#pragma once
// The bottle: the hook holds on it; the ball touching it bursts it into its pre-cut pieces,
// which fly left or right with the same upward push, and meets the goal once.
#include <vector>

#include "engine/core/Object.h"
#include "game/practice/IGoal.h"
#include "game/practice/PracticeTarget.h"

namespace engine {
class Collider;
}

class BottlePractice : public PracticeTarget, public IGoal {
public:
    float m_AppreciationHeight = 4.f;  // height of the cheer above the bottles (units)
    float m_PieceSidePush = 200.f;  // sideways push on a broken bottle's pieces
    float m_PieceUpPush = 60.000004f;  // upward push on a broken bottle's pieces
    void Fields(engine::FieldVisitor& f) override;

    void OnBallHit(IBall& ball) override;
    void OnGoalComplete() override;

    void BreakBottle();

    engine::Ref<engine::GameObject> m_BrokenBottle;
    engine::Ref<engine::GameObject> m_DisplayParent;
    std::vector<engine::Ref<engine::Collider>> m_Colliders;

private:
    bool m_HasSentGoalCompleteEvent = false;
};
