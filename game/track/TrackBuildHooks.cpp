// Installs the track's part of a level build: hoops placed along a spline take the level's coin
// count and ring scale, coin lines create their resources, interaction areas take their camera.
#include "engine/core/GameObject.h"
#include "engine/data/ContentError.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/levels/OnPathObjects.h"
#include "game/track/BonusLaunch.h"
#include "game/track/BonusPlatform.h"
#include "game/track/BonusRandomiser.h"
#include "game/track/BonusStart.h"
#include "game/track/GrabConfig.h"
#include "game/track/HoopV2.h"
#include "game/track/IInteractionArea.h"

namespace {

// A bonus finish needs its launch trigger, and its row needs platforms with multipliers.
void CheckBonusPiece(engine::GameObject& piece, const std::string& source) {
    if (!piece.GetComponentInChildren<BonusStart>(true)) return;
    if (!piece.GetComponentInChildren<BonusLaunch>(true))
        throw engine::ContentError(source, "/children/BonusLaunch",
                                   "a bonus launch trigger after the bonus start");
    for (BonusRandomiser* row : piece.GetComponentsInChildren<BonusRandomiser>(true)) {
        bool anyMultiplier = false;
        for (const engine::Ref<BonusPlatform>& p : row->m_Platforms) anyMultiplier |= p && p->Multiplier > 0;
        if (!anyMultiplier)
            throw engine::ContentError(
                source, "/children/" + row->gameObject()->name + "/BonusRandomiser/m_Platforms",
                "at least one bonus platform with a multiplier above 0");
    }
}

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
    hooks.checkPiece.push_back(CheckBonusPiece);
    return true;
}();

}  // namespace
