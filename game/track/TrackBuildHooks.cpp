// Installs the track's part of a level build: hoops placed along a spline take the level's coin
// count and ring scale, coin lines create their resources, interaction areas take their camera.
#include "engine/core/GameObject.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/levels/OnPathObjects.h"
#include "game/track/GrabConfig.h"
#include "game/track/HoopV2.h"
#include "game/track/IInteractionArea.h"

namespace {

const bool TRACK_BUILD_HOOKS_INSTALLED = [] {
    LevelBuildHooks& hooks = LevelBuildHooks::Get();
    hooks.pathObjectSetups["HoopV2"] = [](engine::GameObject& placed, const OnPathObjects& entry) {
        HoopV2* hoop = placed.GetComponentInChildren<HoopV2>(true);
        if (!hoop) return;
        hoop->CoinsToProvide = entry.CoinsToProvide;
        hoop->HoopScaleMultiplier = entry.HoopScaleMultiplier;
        hoop->Init();
    };
    hooks.initGrabConfig = [](engine::GameObject& grab, GameConfig& gameConfig) {
        if (GrabConfig* line = grab.GetComponentInChildren<GrabConfig>(true)) line->Init(gameConfig);
    };
    hooks.setInteractionCam = [](engine::GameObject& lcConfig, Vexlo::Tech::Bindings::Cameras camera) {
        if (IInteractionArea* area = lcConfig.GetComponentInChildren<IInteractionArea>(true))
            area->InteractionCam = camera;
    };
    return true;
}();

}  // namespace
