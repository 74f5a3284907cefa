#pragma once
// When the game's touch canvas takes touches, by the state the player's ball has just entered:
// off while the ball flies, dies or rolls along the finish spline; on when it can aim again or
// slides; on while aiming if it was off. The game root applies it on each state change.
#include <typeindex>

class BallInputRule {
public:
    enum class Change { Keep, Disable, Enable, EnableIfOff };
    static Change OnEnter(std::type_index state);
};
