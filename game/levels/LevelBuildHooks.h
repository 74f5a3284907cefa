#pragma once
// What a level build asks of the modules built on top of it (the game root, checkpoints, hoops,
// grab configurations, interaction areas, AI balls). Those modules install their part from a
// static initialiser, so the levels module never includes them; an empty hook skips its step,
// which is what a scene without that module needs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/Bindings.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine
class GameConfig;
class HCLevelConfig;
struct OnPathObjects;

struct LevelBuildHooks {
    // Extra set-up of an object placed along a spline, by its object key ("Checkpoint",
    // "CheckpointSmall", "HoopV2"; "ObjectPlacer" is the levels module's own).
    using PathObjectSetup = std::function<void(engine::GameObject& placed, const OnPathObjects& entry)>;
    std::map<std::string, PathObjectSetup> pathObjectSetups;

    // The default build registers every placed object that carries a Checkpoint.
    std::function<void(engine::GameObject& placed)> registerCheckpoint;
    // Points a "CheckpointRespawner" instance's RespawnOnCheckpoint at the template to respawn
    // and the placed object it replaces.
    std::function<void(engine::GameObject& respawner, std::shared_ptr<engine::Template> templateToRespawn,
                       engine::GameObject& placed)>
        setupRespawner;
    // GrabConfig.Init(gameConfig) of a placed grab configuration.
    std::function<void(engine::GameObject& grabConfig, GameConfig& gameConfig)> initGrabConfig;
    // Sets InteractionCam on a placed interaction-area configuration that carries an area.
    std::function<void(engine::GameObject& lcConfig, Vexlo::Tech::Bindings::Cameras camera)>
        setInteractionCam;
    // The game root's RopeSolverTransform, the parent of the "Level" root (null: scene root).
    std::function<engine::Transform*()> levelParent;
    // Makes the scene's player ball ready to aim at once (its MarkReadyForGame), for a level
    // played straight from the command line without the merge screen's Play.
    std::function<void()> readyPlayerBall;
    // Checks of a built track piece by the modules that know its parts; a fault throws a
    // ContentError naming `source` (the piece's file).
    std::vector<std::function<void(engine::GameObject& piece, const std::string& source)>> checkPiece;
    // The game root's SpawnAIBalls, given the AI instances in creation order.
    std::function<void(const std::vector<engine::GameObject*>& aiInstances)> spawnAIBalls;

    // Checks of a built level by the modules that know what it must hold (a practice level's
    // goal targets); each throws a ContentError naming the level's file, the field and what was
    // expected.
    std::vector<std::function<void(const HCLevelConfig& level, engine::Transform& root)>> builtLevelChecks;

    static LevelBuildHooks& Get();
};
