/*
 * Offers itself to a computer ball that enters its trigger, which keeps it as a helper in waiting,
 * and switches itself off once a one-time obstacle has been used.
 */
#include "game/ai/AIHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/ai/AIBall.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/IObstacle.h"

ENGINE_COMPONENT(AIHelper)

void AIHelper::Fields(engine::FieldVisitor& f) {
    f("ThisHelperType", ThisHelperType);
    f("ThisAIInteractionType", ThisAIInteractionType);
    f("obstacle", obstacle);
    f("WaitTimeForBall", WaitTimeForBall);
}

void AIHelper::Start() {
    // The quaternion takes w first, so this is the identity: the rotation the helper was placed
    // with is dropped.
    transform()->SetRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
}

void AIHelper::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    // The layer test comes first as the cheap filter; a ball without an AIBall component is then
    // ignored too.
    if (go->layer() != Vexlo::Tech::PhysicsLayer::BALL) return;
    if (auto* ball = go->GetComponent<AIBall>()) ball->AddHelperInWaiting(*this);
}

void AIHelper::OnAIInteract() {
    // Switching off the whole object takes its trigger away as well, so no later ball picks it up.
    if (IObstacle* o = Obstacle(); o && o->m_OneTimeUse) gameObject()->SetActive(false);
}
