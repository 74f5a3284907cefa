#pragma once
// Sits on a computer ball's template and hands it the level's pace at its first frame: the
// pause range between blind shots and the hook's normal and fast speed pairs.
#include "engine/core/Component.h"

class AIBall;
class AIBallHook;
class HCLevelConfig;

class AIController : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    // Copies the pace of `level` onto the ball and its hook.
    void ApplyLevel(const HCLevelConfig& level);

    engine::Ref<AIBall> m_AIBall;
    engine::Ref<AIBallHook> AIHook;
};
