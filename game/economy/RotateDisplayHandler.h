#pragma once
// Preview of a ball skin: the model turns slowly in front of the camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/economy/IInventoryDisplayHandler.h"

class RotateDisplayHandler : public engine::Component, public IInventoryDisplayHandler {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Initialize(InventoryDisplayer& displayer) override { m_Displayer = &displayer; }
    InventorySet HandledSet() const override { return m_Set; }
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override { m_Rotating = false; }

    float Speed = 50.f;  // degrees per second
    engine::Vec3 m_RotateDirection{0.f, 1.f, 0.f};
    engine::Vec3 m_Position{0.f, 2.5f, -1.5f};

private:
    InventorySet m_Set = InventorySet::Balls;
    InventoryDisplayer* m_Displayer = nullptr;
    bool m_Rotating = false;
};
