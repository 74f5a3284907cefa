/*
 * Chooses the palette for a world, pushes it to the material sink, swaps the scenery object and
 * remembers progress per world in the database. Init must run first, since it loads the saved
 * counters and builds the lookup maps the other methods read. ApplyPaletteFor shows the palette
 * the counters point at, while IncrementPaletteFor only moves the counters, so a win changes the
 * look at the next apply. Scene loads afterwards show or hide the current scenery by build index.
 */
#include "game/levels/PaletteManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/IMaterialPropertySink.h"
#include "game/levels/RenderPaletteSink.h"

ENGINE_COMPONENT(PaletteManager)

void PaletteData::Fields(engine::FieldVisitor& f) {
    f("EnvironemntObject", EnvironemntObject);
    f("Palette", Palette);
}

void PaletteConfig::Fields(engine::FieldVisitor& f) {
    f("SetKey", SetKey);
    f("LoopEvery", LoopEvery);
    f("PaletteDataSet", PaletteDataSet);
}

void PaletteManager::WorldToPayloadConfig::Fields(engine::FieldVisitor& f) {
    // Counters kept well inside int, so counting on from a saved value never overflows.
    f("CurrentPaletteIndex", CurrentPaletteIndex, 0, 1'000'000'000);
    f("AppliedPaletteCount", AppliedPaletteCount, 0, 1'000'000'000);
}

void PaletteManager::Payload::Fields(engine::FieldVisitor& f) {
    f("WorldToPayloadConfigDict", WorldToPayloadConfigDict);
}

PaletteManager::PaletteManager() : m_Sink(std::make_shared<RenderPaletteSink>()) {}
PaletteManager::~PaletteManager() = default;

void PaletteManager::Fields(engine::FieldVisitor& f) {
    f("OverridePaletteWorld", OverridePaletteWorld);
    f("OverridePaletteIndex", OverridePaletteIndex);
    f("m_WhitelistedSceneIndexes", m_WhitelistedSceneIndexes);
    f("m_PaletteSettings", m_PaletteSettings);
    f("m_PaletteConfigs", m_PaletteConfigs);
}

// Starts each listed world at palette 0 with no wins counted; used when there is no database and
// handed to it as the fallback otherwise.
PaletteManager::Payload PaletteManager::DefaultPayload() {
    Payload p;
    for (PaletteWorld w : {PaletteWorld::DefaultLevels, PaletteWorld::Bonus, PaletteWorld::Practice})
        p.WorldToPayloadConfigDict[w] = {};
    return p;
}

void PaletteManager::Init() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_DBManager = sdk->GetManager<Vexlo::Tech::DBManager>();
    // Without a database manager the counters live in memory only, and SavePayload does nothing.
    m_Payload = m_DBManager ? m_DBManager->GetPayload(DBKey(), DefaultPayload()) : DefaultPayload();
    m_WhitelistedSceneIndexSet =
        std::set<int>(m_WhitelistedSceneIndexes.begin(), m_WhitelistedSceneIndexes.end());
    // The maps are cleared before filling so that a repeated Init leaves no stale entries.
    m_LabelToPaletteSettingsConfig.clear();
    if (m_PaletteSettings)
        PaletteUtil::LoadDictiononaryFromSettings(*m_PaletteSettings, m_LabelToPaletteSettingsConfig);
    m_PaletteWorldToConfigDict.clear();
    // Stores copies, so later edits to m_PaletteConfigs have no effect until Init runs again; of
    // two configs with the same SetKey the last one wins.
    for (const PaletteConfig& c : m_PaletteConfigs) m_PaletteWorldToConfigDict[c.SetKey] = c;
}

void PaletteManager::OnEnable() {
    // The scene switcher's after-switch notification comes right after the engine's load.
    m_SceneLoadedId = engine::Runtime::Get().scenes().AddSceneLoaded(
        [ref = engine::Ref<PaletteManager>(this)](engine::Scene&, engine::LoadSceneMode) {
            // The callback holds a Ref instead of a bare pointer and checks it before each use, in
            // case the manager is gone by then.
            if (PaletteManager* self = ref.Get()) self->OnAfterSwitchScene();
        });
}

void PaletteManager::OnDisable() {
    if (m_SceneLoadedId) engine::Runtime::Get().scenes().RemoveSceneLoaded(m_SceneLoadedId);
    // Zero means not subscribed, so a second OnDisable removes nothing.
    m_SceneLoadedId = 0;
}

void PaletteManager::OnAfterSwitchScene() {
    engine::GameObject* environment = m_CurrentEnvironmentObject.Get();
    if (!environment) return;
    const engine::Scene* active = engine::Runtime::Get().scenes().GetActiveScene();
    // With no active scene, or one whose build index is not whitelisted, the scenery is hidden; it
    // stays current and can return on a later load.
    environment->SetActive(active && m_WhitelistedSceneIndexSet.count(active->buildIndex()) > 0);
}

// The reference points into the map that Init rebuilds, so it must not be held across another
// Init. A world without a config is a content error, not a silent default.
const PaletteConfig& PaletteManager::ConfigFor(PaletteWorld world) const {
    auto it = m_PaletteWorldToConfigDict.find(world);
    if (it == m_PaletteWorldToConfigDict.end())
        throw engine::ContentError(gameObject()->name, "/m_PaletteConfigs",
                                   "a PaletteConfig with SetKey " + *engine::EnumName(world));
    return it->second;
}

void PaletteManager::SavePayload() {
    if (m_DBManager) m_DBManager->SetPayload(DBKey(), m_Payload);
}

void PaletteManager::ApplyPaletteFor(PaletteWorld world) {
    // Looked up even when an override is set, so the requested world needs a config of its own
    // either way.
    const PaletteConfig* config = &ConfigFor(world);
    auto& entries = m_Payload.WorldToPayloadConfigDict;
    if (!entries.count(world)) {
        // A save may lack this world; it then starts at palette 0, and the new entry is stored at
        // once.
        entries[world] = {};
        SavePayload();
    }
    int index = entries[world].CurrentPaletteIndex;
    const int saved = static_cast<int>(config->PaletteDataSet.size());
    // A save from a build with a longer list points past this one: start the world over.
    if (saved > 0 && (index < 0 || index >= saved)) {
        engine::Log::Warn("PaletteManager: saved palette ", index, " of ", *engine::EnumName(world),
                          " is past the list of ", saved, "; using palette 0");
        // A saved index of 6 against a list of 4 becomes 0, and clearing the count gives palette 0
        // its full run of wins.
        index = entries[world].CurrentPaletteIndex = 0;
        entries[world].AppliedPaletteCount = 0;
        SavePayload();
    }
    // An override index of -1 means none. Otherwise both world and index are replaced for this
    // call only; the saved counters stay as they are.
    if (OverridePaletteIndex != -1) {
        config = &ConfigFor(OverridePaletteWorld);
        index = OverridePaletteIndex;
    }
    // Catches an override outside its list, an empty list, which the reset above lets through, and
    // an entry without a palette. Throwing here leaves the previous palette and scenery in place.
    if (index < 0 || index >= static_cast<int>(config->PaletteDataSet.size()) ||
        !config->PaletteDataSet[static_cast<size_t>(index)].Palette)
        throw engine::ContentError(
            gameObject()->name,
            "/m_PaletteConfigs/" + *engine::EnumName(config->SetKey) + "/PaletteDataSet/" +
                std::to_string(index),
            "a palette at that index (the list holds " + std::to_string(config->PaletteDataSet.size()) + ")");
    const PaletteData& data = config->PaletteDataSet[static_cast<size_t>(index)];
    // Shares ownership, so the palette stays alive while it is current.
    m_CurrentPalette = data.Palette.shared();
    // Without a sink no material is touched, but the current palette, the scenery and the event
    // record are still updated.
    if (m_Sink) PaletteUtil::ApplyPalette(*m_CurrentPalette, m_LabelToPaletteSettingsConfig, *m_Sink);

    // The old scenery goes off before the new one comes on; in the reverse order, two palettes
    // sharing one object would leave it hidden.
    if (engine::GameObject* previous = m_CurrentEnvironmentObject.Get()) previous->SetActive(false);
    m_CurrentEnvironmentObject = data.EnvironemntObject;
    if (engine::GameObject* environment = m_CurrentEnvironmentObject.Get()) environment->SetActive(true);
    // Builds the label index now, so the first lookup by the interface does not have to.
    m_CurrentPalette->IndexCustomSettings();
    engine::Runtime::Get()
        .events()
        .Write("palette")
        .Str("world", *engine::EnumName(config->SetKey))
        .Int("index", index)
        .Str("palette", m_CurrentPalette->assetPath());
}

// Steps forward and wraps to 0 at the end: with a length of 3, 0 gives 1, 1 gives 2 and 2 gives 0.
// A length of 0 also gives 0.
int PaletteManager::GetIncrementedIndex(int currentIndex, int maxLength) {
    const int next = currentIndex + 1;
    return next >= maxLength ? 0 : next;
}

// Counts one win for the world and saves the result; the config lookup comes first, so an unknown
// world throws before any counter changes.
void PaletteManager::IncrementPaletteFor(PaletteWorld world) {
    const PaletteConfig& config = ConfigFor(world);
    WorldToPayloadConfig& entry = m_Payload.WorldToPayloadConfigDict[world];
    int count = entry.AppliedPaletteCount + 1;
    // With LoopEvery 5, four wins store counts 1 to 4 and the fifth moves to the next palette and
    // stores 0. A LoopEvery of 1 or less moves on at every win.
    if (count >= config.LoopEvery) {
        entry.CurrentPaletteIndex =
            GetIncrementedIndex(entry.CurrentPaletteIndex, static_cast<int>(config.PaletteDataSet.size()));
        count = 0;
    }
    entry.AppliedPaletteCount = count;
    SavePayload();
}
