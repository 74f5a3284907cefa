/*
 * Turns a level description into live objects under one root. BuildLevel replaces the old root,
 * lets one of two builders place the pieces, adds the AI balls and then runs the built-level
 * checks on the finished tree. The spline builder derives each pose from the end of the previous
 * piece, while the other takes the stored poses; both hand the piece to BuildPiece, which makes it
 * fill itself. Parts that belong to the game scene are reached through LevelBuildHooks, and most
 * of these hooks are tested before use, so a level can be built without them. Errors stop the
 * build at once and leave the partly built root in place.
 */
#include "game/levels/HCLevelConfig.h"

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/IGameController.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelObject.h"
#include "game/levels/LevelBuildHooks.h"

ENGINE_ASSET(HCLevelConfig)

namespace {

// The three configuration types share this, so their pose keys stay spelled the same and sit
// directly beside the template reference in the data.
void PoseFields(engine::FieldVisitor& f, engine::Vec3& position, engine::Vec3& rotation,
                engine::Vec3& scale) {
    f("Position", position);
    f("Rotation", rotation);
    f("Scale", scale);
}

// Position and rotation are in world space, but the scale is local, so a scaled parent would
// multiply it.
void SetWorldPose(engine::GameObject& go, const engine::Vec3& position, const engine::Vec3& rotationDegrees,
                  const engine::Vec3& scale) {
    go.transform()->SetPositionAndRotation(position, engine::EulerToQuat(rotationDegrees));
    go.transform()->SetLocalScale(scale);
}

}  // namespace

void HCLevelConfig::Configuration::Fields(engine::FieldVisitor& f) {
    f("LevelObject", LevelObject);
    PoseFields(f, Position, Rotation, Scale);
}

void HCLevelConfig::GrabConfiguration::Fields(engine::FieldVisitor& f) {
    f("GrabConfig", GrabConfig);
    PoseFields(f, Position, Rotation, Scale);
}

void HCLevelConfig::LCConfiguration::Fields(engine::FieldVisitor& f) {
    f("LCConfig", LCConfig);
    f("Camera", Camera);
    PoseFields(f, Position, Rotation, Scale);
}

void HCLevelConfig::Fields(engine::FieldVisitor& f) {
    f("m_GameConfig", m_GameConfig);
    f("GameStartingCamera", GameStartingCamera);
    f("BottomBoundaryY", BottomBoundaryY);
    f("PaletteWorld", PaletteWorld);
    f("GrabConfigs", GrabConfigs);
    f("LCConfigs", LCConfigs);
    f("LevelObjectConfigurations", LevelObjectConfigurations);
    f("IsAILevel", IsAILevel);
    f("AITemplate", AITemplate);
    f("NumberOfAI", NumberOfAI);
    f("AIShootWaitMinMax", AIShootWaitMinMax);
    f("AISpeed", AISpeed);
    f("AIDashDistance", AIDashDistance);
    f("AIFastSpeed", AIFastSpeed);
    f("AIFastDashDistance", AIFastDashDistance);
    f("IsPracticeLevel", IsPracticeLevel);
    f("NumberOfInteractionInLevel", NumberOfInteractionInLevel);
    f("PracticeLevelText", PracticeLevelText);
    f("IsBonusLevel", IsBonusLevel);
}

// The controller is needed only for its GameConfig; the rest of the build never sees it.
engine::Transform* HCLevelConfig::BuildLevel(Vexlo::Tech::IGameController& gameController) {
    ::GameConfig* gameConfig = gameController.GameConfig();
    if (!gameConfig)
        throw engine::ContentError(assetPath(), "", "a game controller with a GameConfig to build from");
    return BuildLevel(*gameConfig);
}

engine::Transform* HCLevelConfig::BuildLevel(::GameConfig& gameConfig) {
    engine::Transform* root = MakeLevelRoot();
    if (gameConfig.NeedSplinesInLevelGeneration) {
        BuildSplineBased(gameConfig, *root);
    } else {
        BuildByStoredTransforms(gameConfig, *root);
    }
    if (IsAILevel) SpawnAI(*root);
    // The checks come last because they receive the whole level, AI balls included. One that
    // throws makes the build fail.
    for (const auto& check : LevelBuildHooks::Get().builtLevelChecks) check(*this, *root);
    return root;
}

engine::Transform* HCLevelConfig::MakeLevelRoot() {
    engine::Runtime& rt = engine::Runtime::Get();
    // The old root is destroyed at once rather than later, so two roots with the same name never
    // exist side by side and a lookup by name cannot find the old level.
    if (engine::GameObject* previous = rt.Find(LEVEL_ROOT_NAME)) engine::DestroyImmediate(previous);
    engine::GameObject* root = engine::GameObject::Create(LEVEL_ROOT_NAME);
    if (const auto& parent = LevelBuildHooks::Get().levelParent)
        if (engine::Transform* p = parent()) root->transform()->SetParent(p, false);
    return root->transform();
}

// Expects a piece instantiated from the entry at `index`, which is used to name the entry in
// errors. A piece without an ILevelObject is refused before the try block, so that message gets
// the file and path only once.
void HCLevelConfig::BuildPiece(size_t index, engine::GameObject& piece, ::GameConfig& gameConfig) {
    const std::string path = "/LevelObjectConfigurations/" + std::to_string(index) + "/LevelObject";
    ILevelObject* levelObject = piece.GetComponent<ILevelObject>();
    if (!levelObject)
        throw engine::ContentError(assetPath(), path, "a template with a level object component");
    // The name has to be set before Build, because the piece's own errors quote it.
    if (auto* hc = dynamic_cast<HCLevelObject*>(levelObject))
        hc->SetSourceName(LevelObjectConfigurations[index].LevelObject.path());
    // The piece checks sit inside the try block too, so their content errors gain the same prefix,
    // for example the level file, then /LevelObjectConfigurations/2/LevelObject, then the piece's
    // own message.
    try {
        levelObject->Build(gameConfig);
        for (const auto& check : LevelBuildHooks::Get().checkPiece)
            check(piece, LevelObjectConfigurations[index].LevelObject.path());
    } catch (const engine::ContentError& e) {
        // One line: this level, the entry, then what the piece found wrong.
        throw engine::ContentError(assetPath() + ": " + path + ": " + e.what());
    }
}

// Chains the pieces in list order, so moving or removing one entry shifts all that follow. The
// stored Rotation and Scale are ignored here, and the first piece also ignores its Position and
// stays where Instantiate put it.
void HCLevelConfig::BuildSplineBased(::GameConfig& gameConfig, engine::Transform& root) {
    std::optional<engine::SplineSample> previousEnd;
    for (size_t i = 0; i < LevelObjectConfigurations.size(); ++i) {
        const Configuration& config = LevelObjectConfigurations[i];
        const std::string path = "/LevelObjectConfigurations/" + std::to_string(i) + "/LevelObject";
        if (!config.LevelObject) throw engine::ContentError(assetPath(), path, "a level object template");
        engine::GameObject* piece = engine::Instantiate(*config.LevelObject, &root);
        // The piece fills itself before it is moved. Its objects are its children, so they travel
        // with it when the chain pose is set below.
        BuildPiece(i, *piece, gameConfig);
        // Chaining needs an HCLevelObject with a spline. Another ILevelObject passes BuildPiece
        // but is refused here, while BuildByStoredTransforms accepts it.
        auto* levelObject = piece->GetComponent<HCLevelObject>();
        engine::SplineComputer* spline = levelObject ? levelObject->Spline() : nullptr;
        if (!spline || spline->pointCount() == 0)
            throw engine::ContentError(
                assetPath(), path,
                "a track piece with a spline to chain along ('" + config.LevelObject.path() + "' has none)");
        // Only the offset from the previous end counts here: the chain decides the pose.
        if (previousEnd) {
            // The offset is added along world axes: a previous end at (0, 0, 40) and a Position of
            // (0, 0, 2) put this piece at (0, 0, 42), whichever way the track is heading. Only the
            // forward direction is passed on, so any roll at the previous end is not.
            piece->transform()->SetPosition(previousEnd->position + config.Position);
            piece->transform()->SetRotation(engine::LookRotation(previousEnd->forward));
        }
        // Rebuilding after the move brings the samples up to date with the new pose; otherwise the
        // next piece could be chained to where this one used to end.
        spline->Rebuild();
        previousEnd = spline->LastPointSample();
    }

    for (size_t i = 0; i < GrabConfigs.size(); ++i) {
        const GrabConfiguration& config = GrabConfigs[i];
        if (!config.GrabConfig)
            throw engine::ContentError(assetPath(), "/GrabConfigs/" + std::to_string(i) + "/GrabConfig",
                                       "a grab configuration template");
        engine::GameObject* grab = engine::Instantiate(*config.GrabConfig, &root);
        // Grab groups are not chained: their poses are world coordinates, so they must be authored
        // to fit the finished track. The pose is set before the init hook, which therefore sees
        // the group in its final place.
        SetWorldPose(*grab, config.Position, config.Rotation, config.Scale);
        if (const auto& init = LevelBuildHooks::Get().initGrabConfig) init(*grab, gameConfig);
    }

    for (size_t i = 0; i < LCConfigs.size(); ++i) {
        const LCConfiguration& config = LCConfigs[i];
        if (!config.LCConfig)
            throw engine::ContentError(assetPath(), "/LCConfigs/" + std::to_string(i) + "/LCConfig",
                                       "an interaction-area template");
        engine::GameObject* area = engine::Instantiate(*config.LCConfig, &root);
        if (const auto& setCam = LevelBuildHooks::Get().setInteractionCam) setCam(*area, config.Camera);
        SetWorldPose(*area, config.Position, config.Rotation, config.Scale);
    }
}

void HCLevelConfig::BuildByStoredTransforms(::GameConfig& gameConfig, engine::Transform& root) {
    for (size_t i = 0; i < LevelObjectConfigurations.size(); ++i) {
        const Configuration& config = LevelObjectConfigurations[i];
        if (!config.LevelObject)
            throw engine::ContentError(assetPath(),
                                       "/LevelObjectConfigurations/" + std::to_string(i) + "/LevelObject",
                                       "a level object template");
        engine::GameObject* piece = engine::Instantiate(*config.LevelObject, &root);
        // The pose comes before BuildPiece, the reverse of the spline path, since it is already
        // known and does not depend on the piece's contents.
        SetWorldPose(*piece, config.Position, config.Rotation, config.Scale);
        BuildPiece(i, *piece, gameConfig);
    }
}

void HCLevelConfig::SpawnAI(engine::Transform& root) {
    // A missing template matters only when balls are wanted; with NumberOfAI at 0 or below the
    // loop does not run and nothing is dereferenced.
    if (NumberOfAI > 0 && !AITemplate)
        throw engine::ContentError(assetPath(), "/AITemplate", "an AI template for NumberOfAI > 0");
    std::vector<engine::GameObject*> spawned;
    // All balls start at the world origin. The hook receives them together in one list, which is
    // empty for an AI level with no balls; without the hook they stay at the origin.
    for (int i = 0; i < NumberOfAI; ++i)
        spawned.push_back(engine::Instantiate(*AITemplate, engine::Vec3(0.f), engine::QuatIdentity(), &root));
    const auto& spawn = LevelBuildHooks::Get().spawnAIBalls;
    if (!spawn) return;
    try {
        spawn(spawned);
    } catch (const engine::ContentError& e) {
        // One line: this level's field, then what the game scene could not give it.
        throw engine::ContentError(assetPath() + ": /NumberOfAI: " + e.what());
    }
}
