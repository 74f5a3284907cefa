/*
 * Extends the base class's closing of the AI helper with a layer change on the hanging cube,
 * skipped when no cube is set.
 */
#include "game/track/Hanger.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/PhysicsLayer.h"

ENGINE_COMPONENT(Hanger)

void Hanger::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_HangingCube", m_HangingCube);
}

void Hanger::CloseAIHelper() {
    IObstacle::CloseAIHelper();
    if (engine::GameObject* cube = m_HangingCube.Get()) cube->SetLayer(Vexlo::Tech::PhysicsLayer::HOOK_AVOID);
}
