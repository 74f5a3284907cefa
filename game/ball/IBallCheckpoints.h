#pragma once
// What the player's ball asks of the race's checkpoints when it comes back after a fall (the
// race's CheckpointManager answers): where it respawns, the life it spends, and the life counter
// its model flies from and to.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class IBallCheckpoints {
public:
    virtual ~IBallCheckpoints() = default;
    // Where `ballKey` respawns (false: nowhere known, the ball stays where it is).
    virtual bool TryGetCheckpointPos(const std::string& ballKey, engine::Vec3& checkpointPos) const = 0;
    // The ball was placed at its checkpoint: a life is spent.
    virtual void SpawnedAtCheckpoint() = 0;
    virtual void AddLife() = 0;
    // The life item a flying ball copy heads for (null when there is none).
    virtual engine::Transform* GetLatestLifeUITransform() const = 0;
};
