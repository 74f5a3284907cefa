/*
 * Turns a scene load into a playable level and a finished level into saved progress. A handled
 * load rereads the payload, then tries the rocket level, the override and the numbered list in
 * that order; the first that applies is set as m_CurrentLevelConfig and goes to BuildCurrent.
 * CompleteLevel builds nothing: it updates and saves the payload, and the new number takes effect
 * at the next handled scene load. Init has to run before the first such load, because it fetches
 * the managers and fills m_LevelSetConfigDict, which both the override and the list path look up.
 */
#include "game/levels/GameLevelManager.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/DBManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameConfig.h"
#include "game/levels/IRocketLevelHelper.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/levels/PaletteManager.h"
#include "game/sdk/StatsPublisher.h"

ENGINE_COMPONENT(GameLevelManager)

using Vexlo::Tech::VexloSDK;

void GameLevelManager::LevelSetConfig::Fields(engine::FieldVisitor& f) {
    f("LevelSet", LevelSet);
    f("ABLevelListSO", ABLevelListSO);
}

void GameLevelManager::Payload::Fields(engine::FieldVisitor& f) {
    f("CurrentLevelNumber", CurrentLevelNumber, 1, MAX_LEVEL_NUMBER);
    f("AtteptNumber", AtteptNumber, 1, MAX_ATTEMPT_NUMBER);
    f("NextLevelSetToLoad", NextLevelSetToLoad);
}

GameLevelManager::GameLevelManager() = default;
GameLevelManager::~GameLevelManager() = default;

void GameLevelManager::Fields(engine::FieldVisitor& f) {
    f("m_GameConfig", m_GameConfig);
    f("m_PaletteManager", m_PaletteManager);
    f("m_RocketLevelHelper", m_RocketLevelHelper);
    f("m_OverrideLevelConfig", m_OverrideLevelConfig);
    f("m_LevelsToLoopFromTreatment", m_LevelsToLoopFromTreatment);
    f("m_ScenesToHandleLoad", m_ScenesToHandleLoad);
    f("m_LevelSetConfigs", m_LevelSetConfigs);
}

// Without an SDK the manager still works: the payload then lives only in memory, and no events are
// sent unless m_EventManager was set before. A palette manager assigned in content takes
// precedence over the SDK's.
void GameLevelManager::Init() {
    if (VexloSDK* sdk = VexloSDK::Existing()) {
        m_DBManager = sdk->GetManager<Vexlo::Tech::DBManager>();
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
        if (!m_PaletteManager) m_PaletteManager = sdk->GetManager<PaletteManager>();
    }
    ReadPayload();
    if (m_GameConfig) m_GameConfig->Init();
    m_LevelSetConfigDict.clear();
    // The dictionary is rebuilt from scratch, so Init can be called again. When two entries name
    // the same level set, the later one wins.
    for (const LevelSetConfig& c : m_LevelSetConfigs) m_LevelSetConfigDict[c.LevelSet] = c;
}

void GameLevelManager::OnEnable() {
    // The callback holds a Ref rather than a raw pointer and checks it on each call, so a
    // notification that finds the component gone does nothing.
    m_SceneLoadedId = engine::Runtime::Get().scenes().AddSceneLoaded(
        [ref = engine::Ref<GameLevelManager>(this)](engine::Scene& scene, engine::LoadSceneMode mode) {
            if (GameLevelManager* self = ref.Get()) self->OnSceneLoaded(scene, mode);
        });
}

void GameLevelManager::OnDisable() {
    if (m_SceneLoadedId) engine::Runtime::Get().scenes().RemoveSceneLoaded(m_SceneLoadedId);
    // Zero means not subscribed, which makes a second OnDisable harmless.
    m_SceneLoadedId = 0;
}

void GameLevelManager::ReadPayload() {
    // This replaces the whole payload when there is a DB manager, so a change to m_CurrentPayload
    // that was not passed to SavePayload is lost at the next scene load.
    m_CurrentPayload = m_DBManager ? m_DBManager->GetPayload(DB_KEY, Payload{}) : m_CurrentPayload;
}

void GameLevelManager::SavePayload() {
    if (m_DBManager) m_DBManager->SetPayload(DB_KEY, m_CurrentPayload);
}

void GameLevelManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    ReadPayload();
    // Scenes are matched by exact name. An empty m_ScenesToHandleLoad means that no scene load
    // builds a level.
    if (std::find(m_ScenesToHandleLoad.begin(), m_ScenesToHandleLoad.end(), scene.name()) ==
        m_ScenesToHandleLoad.end())
        return;
    HandleSceneLoadInternal();
}

int GameLevelManager::LoopedEntry(int levelNumber, int count, int loopStart) {
    int n = levelNumber;
    // Jump whole loops at once: the tail from loopStart to the end repeats.
    const int loopLength = count - loopStart + 1;
    // With 60 entries and a loop start of 50 the loop is 11 long: level 60 plays entry 60, level
    // 61 gives 50 + 11 % 11 = 50, and level 71 gives 50 + 21 % 11 = 60. The caller must keep 1 <=
    // loopStart <= count; a loop start of count + 1 would make the modulus zero.
    if (n > count) n = loopStart + (n - loopStart) % loopLength;
    return n;
}

// Throws instead of falling back to another set, so callers can dereference ABLevelListSO
// unchecked. The returned reference points into m_LevelSetConfigDict and dies when Init clears it.
const GameLevelManager::LevelSetConfig& GameLevelManager::SetConfigFor(::LevelSet set) const {
    auto it = m_LevelSetConfigDict.find(set);
    if (it == m_LevelSetConfigDict.end() || !it->second.ABLevelListSO)
        throw engine::ContentError(
            gameObject()->name, "/m_LevelSetConfigs",
            "a LevelSetConfig with a level list for the level set " + *engine::EnumName(set));
    return it->second;
}

void GameLevelManager::HandleSceneLoadInternal() {
    ReadPayload();
    IRocketLevelHelper* rocket = m_RocketLevelHelper.Get();
    // The helper hears of the load before it is asked for eligibility, so its answer can depend on
    // this load.
    if (rocket) rocket->OnSceneLoaded(CurrentLevelNumber());

    if (rocket && rocket->IsRocketLevelEligible()) {
        m_CurrentLevelConfig = rocket->CurrentLevelConfig();
        if (!m_CurrentLevelConfig)
            throw engine::ContentError(gameObject()->name, "/m_RocketLevelHelper",
                                       "a rocket level description");
        // The rocket level takes its palette after the build, unlike numbered levels.
        BuildCurrent("rocket", 0, PaletteWorld::Rocket);
        // Returning here puts an eligible rocket level ahead of the development override as well
        // as the list.
        return;
    }

    // Development override: the runner's --level-config, or one set in content.
    std::shared_ptr<HCLevelConfig> overrideConfig = m_OverrideLevelConfig.shared();
    // The override on this component beats the one in GameConfig, which is consulted only when the
    // first is empty.
    if (!overrideConfig && m_GameConfig) overrideConfig = m_GameConfig->OverrideHCLevelConfig.shared();
    m_ShownLevelNumber = 0;
    if (overrideConfig) {
        m_CurrentLevelConfig = overrideConfig;
        // Even an override needs a valid level list for the current set, since SetConfigFor throws
        // without one. The list serves only to find the number to show.
        const LevelListSO* list = SetConfigFor(m_CurrentPayload.NextLevelSetToLoad).ABLevelListSO.Get();
        for (size_t i = 0; list && i < list->LevelDatas.size(); ++i)
            if (list->LevelDatas[i].Level.Get() == overrideConfig.get()) {
                // The override is matched by identity, not by name, and the first match counts: a
                // config at index 4 shows as level 5. With no match the value stays 0 and
                // ShownLevelNumber falls back to the saved number.
                m_ShownLevelNumber = static_cast<int>(i) + 1;
                break;
            }
        ApplyPalette(*m_CurrentLevelConfig);
        BuildCurrent("override", 0, PaletteWorldFor(*m_CurrentLevelConfig));
        return;
    }

    const LevelSetConfig& setConfig = SetConfigFor(m_CurrentPayload.NextLevelSetToLoad);
    const LevelListSO& list = *setConfig.ABLevelListSO;
    const int count = static_cast<int>(list.LevelDatas.size());
    const int loopStart = m_LevelsToLoopFromTreatment;
    // A loop start past the end would never bring the number into the list.
    if (loopStart < 1 || count < loopStart)
        throw engine::ContentError(list.assetPath(), "/LevelDatas",
                                   "at least " + std::to_string(std::max(loopStart, 1)) +
                                       " entries for the loop start m_LevelsToLoopFromTreatment = " +
                                       std::to_string(loopStart) + "; the list has " + std::to_string(count));
    // The lower bound of 1 keeps entry - 1 from going below index 0. With a list of exactly 50
    // entries and a loop start of 50, every level from 50 on plays entry 50.
    const int entry = LoopedEntry(std::max(CurrentLevelNumber(), 1), count, loopStart);
    // The cast gives null both for an empty reference and for a level description of another type,
    // so the one check below covers both.
    m_CurrentLevelConfig = std::dynamic_pointer_cast<HCLevelConfig>(
        list.LevelDatas[static_cast<size_t>(entry - 1)].Level.shared());
    if (!m_CurrentLevelConfig)
        throw engine::ContentError(list.assetPath(), "/LevelDatas/" + std::to_string(entry - 1) + "/Level",
                                   "an HCLevelConfig level description");
    ApplyPalette(*m_CurrentLevelConfig);
    BuildCurrent("list", entry, PaletteWorldFor(*m_CurrentLevelConfig));
    Vexlo::Tech::StatsPublisher::LevelStart(CurrentLevelNumber(), "Level");
}

void GameLevelManager::BuildCurrent(const char* how, int entry, PaletteWorld world) {
    // A ContentError thrown here leaves before the controller is set or the level announced, so
    // listeners never hear of a level that failed to build.
    engine::Transform* root = m_CurrentLevelConfig->BuildLevel(*this);
    if (VexloSDK* sdk = VexloSDK::Existing()) sdk->SetController(this);
    engine::Runtime::Get()
        .events()
        .Write("level")
        .Str("outcome", "built")
        .Int("number", CurrentLevelNumber())
        .Int("entry", entry)
        .Str("from", how)
        .Str("file", m_CurrentLevelConfig->assetPath())
        .Str("palette", *engine::EnumName(world));
    // Numbered and override levels had their palette applied by ApplyPalette before the build, so
    // only the rocket world is handled here. It still comes before OnLevelLoaded, so listeners run
    // with the palette in place.
    if (world == PaletteWorld::Rocket && m_PaletteManager) m_PaletteManager->ApplyPaletteFor(world);
    if (Vexlo::Tech::EventManager* events = m_EventManager.Get())
        events->TriggerEvent(Vexlo::Tech::Bindings::Events::OnLevelLoaded, root);
    if (m_ReadyBallOnOverride && std::string(how) == "override")
        if (const auto& ready = LevelBuildHooks::Get().readyPlayerBall) ready();
}

void GameLevelManager::SetOverrideLevelConfig(std::shared_ptr<HCLevelConfig> config, bool readyBall) {
    m_OverrideLevelConfig = std::move(config);
    // The member is tested, not the parameter, which has just been moved from. Clearing the
    // override with null therefore also clears the ready-ball flag.
    m_ReadyBallOnOverride = readyBall && m_OverrideLevelConfig;
}

void GameLevelManager::CompleteLevel(bool success, int) {
    if (OnBeforeLevelComplete.HasListeners()) OnBeforeLevelComplete.Invoke(CurrentLevelNumber());
    // Rocket levels leave here, so they change neither the level number nor the attempt count nor
    // the numbered levels' palette.
    if (IsPlayingRocketLevel()) {
        m_RocketLevelHelper->CompleteLevel(success);
        return;
    }
    // The event and the stats calls come before the payload changes, so they report the level and
    // attempt just played, not the next ones.
    engine::Runtime::Get()
        .events()
        .Write("level")
        .Str("outcome", success ? "success" : "fail")
        .Int("number", CurrentLevelNumber())
        .Int("attempt", AttemptNumber());
    if (success) {
        Vexlo::Tech::StatsPublisher::LevelSuccess(CurrentLevelNumber(), "Level");
        // The number is at most MAX_LEVEL_NUMBER before the addition, so adding 1 cannot overflow
        // an int.
        m_CurrentPayload.CurrentLevelNumber = std::min(m_CurrentPayload.CurrentLevelNumber + 1, MAX_LEVEL_NUMBER);
        SavePayload();
        IncrementPalette();
    } else {
        Vexlo::Tech::StatsPublisher::LevelFail(CurrentLevelNumber(), "Level");
        m_CurrentPayload.AtteptNumber = std::min(m_CurrentPayload.AtteptNumber + 1, MAX_ATTEMPT_NUMBER);
        SavePayload();
    }
}

void GameLevelManager::PostCurrentLevel(int level) {
    // Out-of-range input is clamped, not refused: 0 or a negative number becomes level 1. The
    // level on screen stays as it is until the next handled scene load.
    m_CurrentPayload.CurrentLevelNumber = std::clamp(level, 1, MAX_LEVEL_NUMBER);
    SavePayload();
    if (m_DBManager) m_DBManager->CommitDB();
}

bool GameLevelManager::IsPlayingRocketLevel() const {
    const IRocketLevelHelper* rocket = m_RocketLevelHelper.Get();
    return rocket && rocket->IsRocketLevelEligible();
}

std::optional<engine::Vec3> GameLevelManager::RocketPayload() const {
    const IRocketLevelHelper* rocket = m_RocketLevelHelper.Get();
    return rocket ? rocket->RocketBallPosition() : std::nullopt;
}

bool GameLevelManager::IsExitingFromRocketLevel() const {
    const IRocketLevelHelper* rocket = m_RocketLevelHelper.Get();
    return rocket && rocket->IsExitingFromRocketLevel();
}

PaletteWorld GameLevelManager::PaletteWorldFor(const HCLevelConfig& levelConfig) {
    // The kind flags override the world named in the config, and bonus is tested first, so a level
    // marked both bonus and practice uses the Bonus world.
    if (levelConfig.IsBonusLevel) return PaletteWorld::Bonus;
    if (levelConfig.IsPracticeLevel) return PaletteWorld::Practice;
    return levelConfig.PaletteWorld;
}

void GameLevelManager::ApplyPalette(const HCLevelConfig& levelConfig) {
    if (PaletteManager* palettes = m_PaletteManager.Get())
        palettes->ApplyPaletteFor(PaletteWorldFor(levelConfig));
}

void GameLevelManager::IncrementPalette() {
    PaletteManager* palettes = m_PaletteManager.Get();
    if (!palettes) return;
    const HCLevelConfig* level = m_CurrentLevelConfig.get();
    // Unlike ApplyPalette, bonus and practice levels do not use their own world here: winning one
    // advances the DefaultLevels palette, as does a win with no level config set.
    if (!level || level->IsBonusLevel || level->IsPracticeLevel) {
        palettes->IncrementPaletteFor(PaletteWorld::DefaultLevels);
    } else {
        palettes->IncrementPaletteFor(level->PaletteWorld);
    }
}
