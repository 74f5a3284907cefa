// The level build's checkpoint steps: placed checkpoints register with the scene's
// CheckpointManager, and respawners learn which object they rebuild.
#include "engine/core/GameObject.h"
#include "game/framework/BaseGameManager.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointManager.h"
#include "game/race/RespawnOnCheckpoint.h"

namespace {

// Does nothing if the placed object carries no Checkpoint or if no CheckpointManager is found, so
// either may be absent during a build.
void RegisterPlacedCheckpoint(engine::GameObject& placed) {
    Checkpoint* checkpoint = placed.GetComponent<Checkpoint>();
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    CheckpointManager* manager = root ? root->GetManager<CheckpointManager>() : nullptr;
    if (checkpoint && manager) manager->AddCheckpoint(checkpoint);
}

// The constant exists for the side effect of its initialiser, which fills in the hooks during
// static initialisation; its value is not read.
const bool raceBuildHooksInstalled = [] {
    LevelBuildHooks& hooks = LevelBuildHooks::Get();
    hooks.registerCheckpoint = RegisterPlacedCheckpoint;
    hooks.pathObjectSetups["Checkpoint"] = [](engine::GameObject& placed, const OnPathObjects&) {
        RegisterPlacedCheckpoint(placed);
    };
    // Copies the handler stored just above, so it must stay after that assignment. Both kinds of
    // checkpoint then register in the same way.
    hooks.pathObjectSetups["CheckpointSmall"] = hooks.pathObjectSetups["Checkpoint"];
    hooks.setupRespawner = [](engine::GameObject& respawner,
                              std::shared_ptr<engine::Template> templateToRespawn,
                              engine::GameObject& placed) {
        // An object without RespawnOnCheckpoint is left as it is, and the template handed in is
        // released.
        if (auto* r = respawner.GetComponent<RespawnOnCheckpoint>()) {
            r->TemplateToRespawn = std::move(templateToRespawn);
            r->ObjectToReplace = &placed;
        }
    };
    return true;
}();

}  // namespace
