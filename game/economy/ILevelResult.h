#pragma once
// What the economy's end-of-level screens ask of the level flow above them (the race's
// LevelManager answers): the level being played and the reward it computed.
class ILevelResult {
public:
    virtual ~ILevelResult() = default;
    virtual int CurrentLevelNumber() const = 0;
    // The level's reward, computed at the end.
    virtual int TotalReward() const = 0;
};
