#pragma once
// The object that owns the current level (the level progression manager stores itself in
// VexloSDK::Controller each time it builds one).

class GameConfig;

namespace Vexlo::Tech {

class IGameController {
public:
    virtual ~IGameController() = default;
    virtual int CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(int value) = 0;
    // The number the player is shown for the level being played: the current one, unless a
    // level chosen by hand stands at another place of the list.
    virtual int ShownLevelNumber() const { return CurrentLevelNumber(); }
    virtual int CurrencyCollectedInLevel() const = 0;
    virtual void SetCurrencyCollectedInLevel(int value) = 0;
    virtual void CompleteLevel(bool success, int currencyCollected) = 0;
    // The game configuration asset (object templates by key). Inside an implementing class the
    // method hides the class name, so write the return type as ::GameConfig*.
    virtual ::GameConfig* GameConfig() = 0;
};

}  // namespace Vexlo::Tech
