#pragma once
// What the player's ball asks of the level flow above it (the race's LevelManager answers): the
// level's coin count, which the ball adds to, and the bonus aim's "tap to shoot" prompt.
class IBallLevelFlow {
public:
    virtual ~IBallLevelFlow() = default;
    virtual int CoinObtainedInLevel() const = 0;
    virtual void SetCoinObtainedInLevel(int value) = 0;
    virtual void ShowTapToShootUI() = 0;
    virtual void HideTapToShootUI() = 0;
};
