#pragma once
// What the ball display needs from the merge board's model: the ball level, the template of the
// highest level reached, a notification when a new level is reached, and showing and hiding the
// merge screen around the level-up show. The merge manager is the one in the game.
#include "game/framework/Delegate.h"

namespace engine {
class Template;
}

class IBallLevelSource {
public:
    virtual ~IBallLevelSource() = default;
    virtual int GetCurrentHighestLevelNumber() const = 0;
    // The model of the highest level reached (level 0's before the first purchase); may be null.
    virtual const engine::Template* GetCurrentProgressObject() const = 0;
    // Raised with the template of the level just reached.
    virtual Vexlo::Tech::Delegate<const engine::Template*>& ObjectUpgradedEvent() = 0;
    virtual void Show() = 0;
    virtual void Hide(bool withoutStats) = 0;
};
