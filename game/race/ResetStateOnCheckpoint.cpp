/*
 * Records an object's starting state and writes it back on each checkpoint spawn event received
 * while enabled. Awake finds the event manager, OnEnable subscribes through it and OnDisable drops
 * the subscription, so Awake has to run before OnEnable. Start takes the snapshot that the event
 * handler later restores.
 */
#include "game/race/ResetStateOnCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/track/ICheckpointResetter.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(ResetStateOnCheckpoint)

void ResetStateOnCheckpoint::Fields(engine::FieldVisitor& f) {
    f("m_ResetRBState", m_ResetRBState);
    f("m_RBTarget", m_RBTarget);
    f("m_TransformTarget", m_TransformTarget);
    f("m_ResetTransformPosition", m_ResetTransformPosition);
    f("m_ResetTransformRotation", m_ResetTransformRotation);
}

void ResetStateOnCheckpoint::Awake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
}

// Captured at the first frame, once the level build has placed the object.
void ResetStateOnCheckpoint::Start() {
    // Without an assigned target the component's own transform is recorded and restored.
    if (!m_TransformTarget) m_TransformTarget = transform();
    if (m_ResetRBState)
        if (engine::Rigidbody* rb = m_RBTarget.Get()) m_StartState_IsKinematic = rb->isKinematic();
    engine::Transform* t = m_TransformTarget.Get();
    // These are read through position() and rotation() and restored through the matching setters;
    // mixing in local values would misplace an object under a moved parent.
    m_StartState_Position = t->position();
    m_StartState_Rotation = t->rotation();
    m_ICheckpointResetter = gameObject()->GetComponent<ICheckpointResetter>();
    m_Captured = true;
}

void ResetStateOnCheckpoint::OnEnable() {
    if (auto* bus = m_EventManager.Get())
        m_Spawned = bus->Listen(Bindings::Events::OnPlayerSpawnedAtCheckpoint,
                                {this, &ResetStateOnCheckpoint::OnPlayerSpawnedAtCheckpoint});
}

void ResetStateOnCheckpoint::OnDisable() {
    m_Spawned.Reset();
}

void ResetStateOnCheckpoint::OnPlayerSpawnedAtCheckpoint(const std::any&) {
    // An event before Start finds only the default values; applying them would send an assigned
    // target to the origin.
    if (!m_Captured) return;
    if (m_ICheckpointResetter) m_ICheckpointResetter->OnPlayerSpawnedAtCheckpoint();
    if (m_ResetRBState)
        if (engine::Rigidbody* rb = m_RBTarget.Get()) rb->SetIsKinematic(m_StartState_IsKinematic);
    engine::Transform* t = m_TransformTarget.Get();
    // The target may have been destroyed since Start; the resetter and the kinematic flag have
    // been handled by then, and only the pose is skipped.
    if (!t) return;
    if (m_ResetTransformPosition) t->SetPosition(m_StartState_Position);
    if (m_ResetTransformRotation) t->SetRotation(m_StartState_Rotation);
}
