/*
 * Tells a ball's touch from a hook's: a ball only has its own hook dropped and leaves the pane
 * whole, while a hook swaps the pane for the shards and lets them fall.
 */
#include "game/track/GlassWall.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/IBall.h"

ENGINE_COMPONENT(GlassWall)

void GlassWall::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_CanBreakHook", m_CanBreakHook);
    f("m_SingleWall", m_SingleWall);
    f("m_BrokenWall", m_BrokenWall);
    f("m_Pieces", m_Pieces);
    f("m_AIInteractionPoint", m_AIInteractionPoint);
}

void GlassWall::OnBallHit(IBall& ball) {
    ball.HookHitHookBreakLayer();
}

void GlassWall::OnHookLatch(IBall& /*sourceBall*/) {
    BreakWall(true);
}

void GlassWall::BreakWall(bool tearPieces) {
    m_IsWallBroken = true;
    if (engine::GameObject* broken = m_BrokenWall.Get()) broken->SetActive(true);
    if (engine::GameObject* single = m_SingleWall.Get()) single->SetActive(false);
    // Without tearing, the swap is still made but the shards' kinematic setting is left as it was.
    if (!tearPieces) return;
    for (const engine::Ref<engine::Rigidbody>& piece : m_Pieces)
        if (engine::Rigidbody* body = piece.Get()) body->SetIsKinematic(false);
}
