#pragma once
// Level progression: decides which level the game scene plays, builds it whenever a handled
// scene loads (inside the engine's scene-loaded notification), stores itself as the game
// controller and announces OnLevelLoaded; records wins and failures in its save payload. Level
// numbers grow without end; past the end of the list they loop back from the loop start.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/Delegate.h"
#include "game/framework/IGameController.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/StorageKeys.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/LevelListSO.h"
#include "game/levels/LevelSet.h"

namespace engine {
class Scene;
}
namespace Vexlo::Tech {
class DBManager;
class EventManager;
}  // namespace Vexlo::Tech
class GameConfig;
class IRocketLevelHelper;
class PaletteManager;

class GameLevelManager : public engine::Component,
                         public Vexlo::Tech::IVexloManager,
                         public Vexlo::Tech::IGameController {
public:
    static constexpr const char* DB_KEY = Vexlo::Tech::StorageKeys::GAME_LEVEL_MANAGER;
    // The highest level number and attempt count: far past any real game, and far enough below
    // the int limit that the map bar's band arithmetic on it never overflows. A save holding
    // more is clamped on load; a win at the top stays there.
    static constexpr int MAX_LEVEL_NUMBER = 1'000'000'000;
    static constexpr int MAX_ATTEMPT_NUMBER = 1'000'000'000;

    struct LevelSetConfig {
        ::LevelSet LevelSet = ::LevelSet::Default;
        engine::AssetRef<LevelListSO> ABLevelListSO;
        void Fields(engine::FieldVisitor& f);
    };
    struct Payload {
        int CurrentLevelNumber = 1;
        int AtteptNumber = 1;
        ::LevelSet NextLevelSetToLoad = ::LevelSet::Default;
        void Fields(engine::FieldVisitor& f);
    };

    GameLevelManager();
    ~GameLevelManager() override;
    void Fields(engine::FieldVisitor& f) override;
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;

    // The engine's scene-loaded notification: builds the level when the scene is handled.
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    // Chooses and builds the level. Broken content (a list shorter than its loop start, an
    // entry that is no HCLevelConfig, a bad level) throws a ContentError naming file and entry.
    void HandleSceneLoadInternal();
    // The entry (from 1) that level number `levelNumber` plays in a list of `count` entries
    // looping from `loopStart`.
    static int LoopedEntry(int levelNumber, int count, int loopStart);

    // IGameController.
    int CurrentLevelNumber() const override { return m_CurrentPayload.CurrentLevelNumber; }
    // A level given by hand (--level-config) shows its place in the level list when it has one.
    int ShownLevelNumber() const override { return m_ShownLevelNumber > 0 ? m_ShownLevelNumber : CurrentLevelNumber(); }
    void SetCurrentLevelNumber(int) override {}
    int CurrencyCollectedInLevel() const override { return 100; }
    void SetCurrencyCollectedInLevel(int) override {}
    void CompleteLevel(bool success, int currencyCollected) override;
    ::GameConfig* GameConfig() override { return m_GameConfig.Get(); }

    int AttemptNumber() const { return m_CurrentPayload.AtteptNumber; }
    HCLevelConfig* CurrentLevelConfig() const { return m_CurrentLevelConfig.get(); }
    void SetCurrentLevelConfig(std::shared_ptr<HCLevelConfig> config) {
        m_CurrentLevelConfig = std::move(config);
    }
    // Development override: builds `config` on every handled scene load instead of the level
    // list; with `readyBall` the player's ball is made ready as soon as the level is announced.
    void SetOverrideLevelConfig(std::shared_ptr<HCLevelConfig> config, bool readyBall);
    // Sets the level number, saves and commits at once.
    void PostCurrentLevel(int level);
    bool IsPlayingRocketLevel() const;
    bool IsExitingFromRocketLevel() const;
    // The ball's position to restore on the return from a space visit, when there is one.
    std::optional<engine::Vec3> RocketPayload() const;
    void ApplyPalette(const HCLevelConfig& levelConfig);
    void IncrementPalette();

    // Raised first in every CompleteLevel, with the level number.
    Vexlo::Tech::Delegate<int> OnBeforeLevelComplete;

private:
    void ReadPayload();
    void SavePayload();
    // Builds the current level, takes the controller slot and announces the level; `world` is
    // the palette world in use (the rocket level applies it only now).
    void BuildCurrent(const char* how, int entry, PaletteWorld world);
    static PaletteWorld PaletteWorldFor(const HCLevelConfig& levelConfig);
    const LevelSetConfig& SetConfigFor(::LevelSet set) const;

    engine::AssetRef<::GameConfig> m_GameConfig;
    engine::Ref<PaletteManager> m_PaletteManager;
    engine::Ref<IRocketLevelHelper> m_RocketLevelHelper;
    engine::AssetRef<HCLevelConfig> m_OverrideLevelConfig;
    int m_ShownLevelNumber = 0;  // 1-based place of the override in the level list, 0: none
    int m_LevelsToLoopFromTreatment = 50;
    bool m_ReadyBallOnOverride = false;
    std::vector<std::string> m_ScenesToHandleLoad;
    std::vector<LevelSetConfig> m_LevelSetConfigs;
    std::map<::LevelSet, LevelSetConfig> m_LevelSetConfigDict;
    Payload m_CurrentPayload;
    engine::Ref<Vexlo::Tech::DBManager> m_DBManager;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
    std::shared_ptr<HCLevelConfig> m_CurrentLevelConfig;
    uint64_t m_SceneLoadedId = 0;
};
