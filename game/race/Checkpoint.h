#pragma once
// A gate on the track. The level build registers it with the CheckpointManager, which numbers
// it; the first time a ball passes, the ball's respawn point may move here.
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine
class CheckpointManager;

class Checkpoint : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    // Place in the level's checkpoint list, counting from 1 (0 before registration).
    int OrderedIndex() const { return m_OrderedIndex; }
    void SetOrderedIndex(int index) { m_OrderedIndex = index; }
    // World position a ball respawns at.
    engine::Vec3 GetBallSpawnPos() const;

    // Raises both flags and hides the waiting look.
    void ActivateCheckpoint();

private:
    int m_OrderedIndex = 0;
    engine::Ref<engine::Transform> m_BallSpawnLocalPosTM;
    engine::Ref<engine::GameObject> m_CheckpointParticle;
    engine::Ref<engine::GameObject> m_CheckpointDisplayPlane;
    engine::Ref<CheckpointManager> m_CheckpointManager;
};
