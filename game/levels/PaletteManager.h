#pragma once
// Colour palettes per palette world: applies the world's current palette to the shared materials
// and the scene's fog, ambient light and sky when a level is built, moves to the next palette
// after LoopEvery wins in that world, and keeps each world's position in the save.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/IVexloManager.h"
#include "game/framework/StorageKeys.h"
#include "game/levels/PaletteConfig.h"
#include "game/levels/PaletteSettings.h"
#include "game/levels/PaletteUtil.h"

namespace Vexlo::Tech {
class DBManager;
}
class IMaterialPropertySink;

class PaletteManager : public engine::Component, public Vexlo::Tech::IVexloManager {
public:
    using PaletteWorld = ::PaletteWorld;
    static constexpr const char* PaletteManager_Payload = Vexlo::Tech::StorageKeys::PALETTE_MANAGER;

    struct WorldToPayloadConfig {
        int CurrentPaletteIndex = 0;
        int AppliedPaletteCount = 0;  // wins since the last change
        void Fields(engine::FieldVisitor& f);
    };
    struct Payload {
        std::map<PaletteWorld, WorldToPayloadConfig> WorldToPayloadConfigDict;
        void Fields(engine::FieldVisitor& f);
    };

    PaletteManager();
    ~PaletteManager() override;
    void Fields(engine::FieldVisitor& f) override;
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;

    // Applies the world's current palette (or the override) and shows its scenery. A world
    // without a PaletteConfig, or a palette index outside its list, throws a ContentError.
    void ApplyPaletteFor(PaletteWorld world);
    // One more win in `world`: after LoopEvery wins the world moves to its next palette.
    void IncrementPaletteFor(PaletteWorld world);
    // Shows the current scenery in whitelisted scenes only.
    void OnAfterSwitchScene();
    static int GetIncrementedIndex(int currentIndex, int maxLength);
    static std::string DBKey() { return PaletteManager_Payload; }
    static Payload DefaultPayload();

    Palette* CurrentPalette() const { return m_CurrentPalette.get(); }
    const Payload& payload() const { return m_Payload; }
    // Where palette values go: the renderer's materials and settings unless replaced.
    void SetSink(std::shared_ptr<IMaterialPropertySink> sink) { m_Sink = std::move(sink); }

    PaletteWorld OverridePaletteWorld = PaletteWorld::DefaultLevels;
    int OverridePaletteIndex = -1;  // -1: no override

private:
    const PaletteConfig& ConfigFor(PaletteWorld world) const;
    void SavePayload();

    std::vector<int> m_WhitelistedSceneIndexes{1};
    engine::AssetRef<PaletteSettings> m_PaletteSettings;
    std::vector<PaletteConfig> m_PaletteConfigs;
    engine::Ref<Vexlo::Tech::DBManager> m_DBManager;
    Payload m_Payload;
    engine::Ref<engine::GameObject> m_CurrentEnvironmentObject;
    std::shared_ptr<Palette> m_CurrentPalette;
    PaletteUtil::LabelMap m_LabelToPaletteSettingsConfig;
    std::map<PaletteWorld, PaletteConfig> m_PaletteWorldToConfigDict;
    std::set<int> m_WhitelistedSceneIndexSet;
    std::shared_ptr<IMaterialPropertySink> m_Sink;
    uint64_t m_SceneLoadedId = 0;
};
