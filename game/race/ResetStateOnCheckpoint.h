#pragma once
// Puts a track object back as it was after creation whenever the player's ball respawns: its
// own resetter first (when it has one), then the body's kinematic flag, position and rotation.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
namespace Vexlo::Tech {
class EventManager;
}
class ICheckpointResetter;

class ResetStateOnCheckpoint : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPlayerSpawnedAtCheckpoint(const std::any& data);

private:
    bool m_ResetRBState = false;
    engine::Ref<engine::Rigidbody> m_RBTarget;
    engine::Ref<engine::Transform> m_TransformTarget;
    bool m_ResetTransformPosition = true;
    bool m_ResetTransformRotation = true;
    bool m_StartState_IsKinematic = false;
    engine::Vec3 m_StartState_Position{0.f};
    engine::Quat m_StartState_Rotation = engine::QuatIdentity();
    ICheckpointResetter* m_ICheckpointResetter = nullptr;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    engine::Subscription m_Spawned;
    bool m_Captured = false;
};
