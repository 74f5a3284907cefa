/*
 * Swaps an object for a new instance of its template on each checkpoint spawn event received while
 * enabled. Awake finds the event manager that OnEnable needs for its subscription, and OnDisable
 * ends it. The handler does nothing unless both the object and the template are present.
 */
#include "game/race/RespawnOnCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(RespawnOnCheckpoint)

void RespawnOnCheckpoint::Fields(engine::FieldVisitor& f) {
    f("ObjectToReplace", ObjectToReplace);
}

void RespawnOnCheckpoint::Awake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
}

void RespawnOnCheckpoint::OnEnable() {
    if (auto* bus = m_EventManager.Get())
        m_Spawned = bus->Listen(Bindings::Events::OnPlayerSpawnedAtCheckpoint,
                                {this, &RespawnOnCheckpoint::OnPlayerSpawnedAtCheckpoint});
}

void RespawnOnCheckpoint::OnDisable() {
    m_Spawned.Reset();
}

void RespawnOnCheckpoint::OnPlayerSpawnedAtCheckpoint(const std::any&) {
    engine::GameObject* old = ObjectToReplace.Get();
    if (!old || !TemplateToRespawn) return;
    old->SetActive(false);
    // Parent and local pose are read before Destroy, since the old object must not be used after
    // it. Scale is not carried over, so it comes from the template.
    engine::Transform* parent = old->transform()->parent();
    const engine::Vec3 localPos = old->transform()->localPosition();
    const engine::Quat localRot = old->transform()->localRotation();
    engine::Destroy(old);
    engine::GameObject* fresh = engine::Instantiate(*TemplateToRespawn, parent);
    fresh->transform()->SetLocalPosition(localPos);
    fresh->transform()->SetLocalRotation(localRot);
    // The next event must find the new copy here; a reference to the destroyed one would end the
    // respawning.
    ObjectToReplace = fresh;
}
