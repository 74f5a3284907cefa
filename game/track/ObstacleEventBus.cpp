/*
 * Looks up the real obstacle on each call instead of caching its answers, so changes in its state
 * show at once. Queries ignore the optional list. Contacts need the real obstacle: without it they
 * log a warning and the optional ones are not told either.
 */
#include "game/track/ObstacleEventBus.h"

#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_COMPONENT(ObstacleEventBus)

void ObstacleEventBus::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_RealObstacle", m_RealObstacle);
    f("m_OptionalObstacles", m_OptionalObstacles);
}

bool ObstacleEventBus::CanAIAttach() const {
    return m_RealObstacle && m_RealObstacle->CanAIAttach();
}
bool ObstacleEventBus::ShouldAIAvoid() const {
    return m_RealObstacle && m_RealObstacle->ShouldAIAvoid();
}
// Callers must accept null even with a real obstacle set, since that obstacle may itself have no
// point to give.
engine::Transform* ObstacleEventBus::GetAIInteractionPoint() const {
    return m_RealObstacle ? m_RealObstacle->GetAIInteractionPoint() : nullptr;
}
bool ObstacleEventBus::CanBreakHook() const {
    return m_RealObstacle && m_RealObstacle->CanBreakHook();
}
bool ObstacleEventBus::CanHookLatch() const {
    return m_RealObstacle && m_RealObstacle->CanHookLatch();
}
bool ObstacleEventBus::ShouldShortenRope() const {
    return m_RealObstacle && m_RealObstacle->ShouldShortenRope();
}

void ObstacleEventBus::OnBallHit(IBall& ball) {
    IObstacle* real = m_RealObstacle.Get();
    if (!real) {
        engine::Log::Warn("ObstacleEventBus on ", name(), " has no real obstacle");
        return;
    }
    real->OnBallHit(ball);
    // Copies: a handler may destroy obstacles (a bomb) while the list is walked.
    const std::vector<engine::Ref<IObstacle>> optional = m_OptionalObstacles;
    // Each reference is resolved just before its call, so an entry that no longer resolves is
    // skipped.
    for (const engine::Ref<IObstacle>& o : optional)
        if (IObstacle* obstacle = o.Get()) obstacle->OnBallHit(ball);
}

void ObstacleEventBus::OnHookLatch(IBall& sourceBall) {
    IObstacle* real = m_RealObstacle.Get();
    if (!real) {
        engine::Log::Warn("ObstacleEventBus on ", name(), " has no real obstacle");
        return;
    }
    real->OnHookLatch(sourceBall);
    // Copied after the real obstacle's handler has run: changes it makes to the list count, while
    // changes made during the walk do not.
    const std::vector<engine::Ref<IObstacle>> optional = m_OptionalObstacles;
    for (const engine::Ref<IObstacle>& o : optional)
        if (IObstacle* obstacle = o.Get()) obstacle->OnHookLatch(sourceBall);
}
