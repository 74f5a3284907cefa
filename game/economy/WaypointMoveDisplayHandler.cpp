/*
 * Moves the displayer's object parent around a closed-ended path of points for as long as the
 * preview is open. OnEnter needs Initialize to have supplied the displayer; without a parent or
 * points it does nothing.
 */
#include "game/economy/WaypointMoveDisplayHandler.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/economy/InventoryDisplayer.h"

ENGINE_COMPONENT(WaypointMoveDisplayHandler)

void WaypointMoveDisplayHandler::Fields(engine::FieldVisitor& f) {
    f("m_Set", m_Set);
    f("m_MoveTime", m_MoveTime);
    f("m_Scale", m_Scale);
    f("m_Ease", m_Ease);
    f("m_Points", m_Points);
}

void WaypointMoveDisplayHandler::OnEnter() {
    engine::Transform* parent = m_Displayer ? m_Displayer->ObjectParent.Get() : nullptr;
    if (!parent || m_Points.empty()) return;
    parent->SetLocalScale(engine::Vec3(m_Scale));
    parent->SetLocalPosition(m_Points.front());
    // Loops without end, so only OnExit stops it. The tween is tagged with this handler and not
    // with the parent it moves, and OnExit kills by that same tag.
    engine::Tweens::LocalPath(parent, m_Points, m_MoveTime, engine::PathType::CatmullRom, 2)
        .SetEase(m_Ease)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(static_cast<const void*>(this));
}

void WaypointMoveDisplayHandler::OnExit() {
    engine::Tweens::KillTarget(static_cast<const void*>(this));
}
