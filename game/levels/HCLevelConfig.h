#pragma once
// A level description: the track pieces chained end to end along their splines, the grab and
// interaction-area configurations, the level's kind (AI race, practice, bonus) and its settings.
// The progression manager builds it; the level flow and other parts read its fields.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/framework/Bindings.h"
#include "game/levels/ILevelConfig.h"
#include "game/levels/PaletteWorld.h"

class HCLevelConfig : public ILevelConfig {
public:
    // A track piece and its pose (the pose is used only when building by stored transforms).
    struct Configuration {
        engine::AssetRef<engine::Template> LevelObject;
        engine::Vec3 Position{0.f};
        engine::Vec3 Rotation{0.f};  // degrees
        engine::Vec3 Scale{1.f};
        void Fields(engine::FieldVisitor& f);
    };
    // A coin or pickup group.
    struct GrabConfiguration {
        engine::AssetRef<engine::Template> GrabConfig;
        engine::Vec3 Position{0.f};
        engine::Vec3 Rotation{0.f};
        engine::Vec3 Scale{1.f};
        void Fields(engine::FieldVisitor& f);
    };
    // An interaction-area object with the camera its area switches to.
    struct LCConfiguration {
        engine::AssetRef<engine::Template> LCConfig;
        Vexlo::Tech::Bindings::Cameras Camera = Vexlo::Tech::Bindings::Cameras::Default;
        engine::Vec3 Position{0.f};
        engine::Vec3 Rotation{0.f};
        engine::Vec3 Scale{1.f};
        void Fields(engine::FieldVisitor& f);
    };

    static constexpr const char* LEVEL_ROOT_NAME = "Level";

    void Fields(engine::FieldVisitor& f) override;
    // Builds with the controller's GameConfig under a fresh "Level" root; a content error (a
    // missing object key, a percent outside 0..1) stops it with a line naming this file and the
    // entry.
    engine::Transform* BuildLevel(Vexlo::Tech::IGameController& gameController) override;
    engine::Transform* BuildLevel(::GameConfig& gameConfig);

    Vexlo::Tech::Bindings::Cameras GameStartingCamera = Vexlo::Tech::Bindings::Cameras::Default;
    float BottomBoundaryY = -150.f;
    ::PaletteWorld PaletteWorld = ::PaletteWorld::DefaultLevels;
    std::vector<GrabConfiguration> GrabConfigs;
    std::vector<LCConfiguration> LCConfigs;
    std::vector<Configuration> LevelObjectConfigurations;
    bool IsAILevel = false;
    engine::AssetRef<engine::Template> AITemplate;
    int NumberOfAI = 0;
    engine::Vec2 AIShootWaitMinMax{0.f};
    float AISpeed = 12.f;
    float AIDashDistance = 4.f;
    float AIFastSpeed = 12.f;
    float AIFastDashDistance = 8.f;
    bool IsPracticeLevel = false;
    int NumberOfInteractionInLevel = 0;
    std::string PracticeLevelText;
    bool IsBonusLevel = false;

private:
    engine::Transform* MakeLevelRoot();
    void BuildSplineBased(::GameConfig& gameConfig, engine::Transform& root);
    void BuildByStoredTransforms(::GameConfig& gameConfig, engine::Transform& root);
    void BuildPiece(size_t index, engine::GameObject& piece, ::GameConfig& gameConfig);
    void SpawnAI(engine::Transform& root);
};
