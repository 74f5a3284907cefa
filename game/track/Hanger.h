#pragma once
// A hanging object both hooks latch on; the AI aims at it directly. Once its AI helper closes, the
// hanging cube moves to the HookAvoid layer so AI balls stop aiming at it.
#include "engine/core/Object.h"
#include "game/track/IObstacle.h"

class Hanger : public IObstacle {
public:
    void Fields(engine::FieldVisitor& f) override;

    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& /*sourceBall*/) override {}
    void CloseAIHelper() override;

    engine::Ref<engine::GameObject> m_HangingCube;  // may be empty
};
