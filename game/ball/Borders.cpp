/*
 * Moves the rig along z with its target every frame and sets the bottom boundary's height when a
 * level loads. Awake finds the managers, OnEnable subscribes through them and OnDisable drops the
 * subscription.
 */
#include "game/ball/Borders.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"

ENGINE_COMPONENT(Borders)

using Vexlo::Tech::Bindings;

void Borders::Fields(engine::FieldVisitor& f) {
    f("m_TrackingTarget", m_TrackingTarget);
    f("m_BottomBoundary", m_BottomBoundary);
}

void Borders::Awake() {
    // Without an SDK both managers stay null: no level event is heard, but Update still follows
    // the target.
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        m_GameLevelManager = sdk->GetManager<GameLevelManager>();
    }
}

void Borders::OnEnable() {
    if (m_EventManager)
        m_Subscription =
            m_EventManager->Listen(Bindings::Events::OnLevelLoaded, {this, &Borders::OnLevelLoaded});
}

void Borders::OnDisable() {
    m_Subscription.Reset();
}

void Borders::OnLevelLoaded(const std::any& /*levelRoot*/) {
    engine::Transform* bottom = m_BottomBoundary.Get();
    const HCLevelConfig* level = m_GameLevelManager ? m_GameLevelManager->CurrentLevelConfig() : nullptr;
    if (!bottom || !level) return;
    engine::Vec3 p = bottom->localPosition();
    // Only the height changes, and it is local, so it counts from the boundary's parent.
    p.y = level->BottomBoundaryY;
    bottom->SetLocalPosition(p);
}

void Borders::Update() {
    const engine::Transform* target = m_TrackingTarget.Get();
    if (!target) return;
    engine::Vec3 p = transform()->position();
    // Only z is copied: a rig at (0, 2, 100) with its target at (4, 7, 120) goes to (0, 2, 120).
    p.z = target->position().z;
    transform()->SetPosition(p);
}
