#pragma once
// Preview of a trail: the current ball flies a loop through a few points, drawing the trail.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/economy/IInventoryDisplayHandler.h"

class WaypointMoveDisplayHandler : public engine::Component, public IInventoryDisplayHandler {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Initialize(InventoryDisplayer& displayer) override { m_Displayer = &displayer; }
    InventorySet HandledSet() const override { return m_Set; }
    void OnEnter() override;
    void OnUpdate(float) override {}
    void OnExit() override;

    float m_MoveTime = 10.f;
    float m_Scale = 3.f;
    engine::Ease m_Ease = engine::Ease::Linear;
    std::vector<engine::Vec3> m_Points;

private:
    InventorySet m_Set = InventorySet::Trails;
    InventoryDisplayer* m_Displayer = nullptr;
};
