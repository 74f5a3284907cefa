#pragma once
// A giant standing on or beside the track, its body a rag-doll whose limbs hooks hold on to. A
// falling giant collapses for good when a hook latches on any limb; a walking giant paces along
// the race between its waypoints, turning round at each, and a hooked limb flails for a second.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/EnumTraits.h"

namespace engine {
class Ragdoll;
class Rigidbody;
class Transform;
}  // namespace engine
class GiantLimb;

class Giant : public engine::Component {
public:
    enum class GiantType { FallType = 0, MovingType = 1 };

    static constexpr float WAYPOINT_REACHED = 0.1f;  // units along z
    float m_TurnSeconds = 1.f;        // seconds a walking giant takes to turn round at a waypoint
    float m_TurnPauseSeconds = 1.5f;  // seconds it stands at the waypoint before walking on
    float m_LimbPush = 100.f;         // impulse that flings a hooked limb along its forward
    float m_LimbLooseSeconds = 1.f;   // seconds a hooked limb stays loose before it is pinned back

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // A hook latched on one of the giant's limbs.
    void OnLimbLatched(GiantLimb& limb);
    void StartTurn();

    bool IsAlive() const { return m_IsAlive; }
    bool IsWalking() const { return m_Move; }
    int WaypointSelector() const { return m_WaypointSelector; }

    GiantType m_GiantType = GiantType::FallType;
    engine::Ref<engine::Ragdoll> m_RagdollController;
    engine::Ref<engine::Rigidbody> m_RBToMove;
    std::vector<engine::Ref<engine::Transform>> m_Waypoints;
    float m_MoveSpeed = 2.f;  // units per second

private:
    engine::Routine Turn();
    engine::Routine LoosenLimb(std::vector<engine::Rigidbody*> bodies);
    void Log(const char* action) const;

    int m_WaypointSelector = 0;
    bool m_IsAlive = true;
    bool m_Move = false;
};

ENGINE_ENUM(Giant::GiantType, FallType, MovingType)
