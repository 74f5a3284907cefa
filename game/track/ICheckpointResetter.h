#pragma once
// A track object that puts itself back the way it started whenever the player's ball respawns.

class ICheckpointResetter {
public:
    virtual ~ICheckpointResetter() = default;
    virtual void OnPlayerSpawnedAtCheckpoint() = 0;
};
