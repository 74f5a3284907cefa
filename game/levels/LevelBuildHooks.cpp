/*
 * Creates the shared hook table on first call, so static initialisers can fill it in any order.
 */
#include "game/levels/LevelBuildHooks.h"

LevelBuildHooks& LevelBuildHooks::Get() {
    static LevelBuildHooks hooks;
    return hooks;
}
