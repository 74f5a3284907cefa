// The level build's ball step: a level played straight from the command line readies the scene's
// player ball at once, without the merge screen's Play.
#include "engine/core/Runtime.h"
#include "game/ball/Ball.h"
#include "game/levels/LevelBuildHooks.h"

namespace {

const bool ballBuildHooksInstalled = [] {
    LevelBuildHooks::Get().readyPlayerBall = [] {
        if (Ball* ball = engine::Runtime::Get().FindObjectOfType<Ball>()) ball->MarkReadyForGame();
    };
    return true;
}();

}  // namespace
