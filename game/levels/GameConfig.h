#pragma once
// The object database levels are built from: object templates by string key and grab resource
// templates by currency. Level descriptions and track pieces name objects only by key.
#include <map>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "game/framework/Bindings.h"
#include "game/framework/IModuleConfig.h"

class HCLevelConfig;

class GameConfig : public Vexlo::Tech::IModuleConfig {
public:
    struct ObjectEntry {
        std::string ObjectKey;
        engine::AssetRef<engine::Template> Template;
        void Fields(engine::FieldVisitor& f);
    };
    struct ResourceEntry {
        Vexlo::Tech::Bindings::Currency Resource = Vexlo::Tech::Bindings::Currency::Coin;
        engine::AssetRef<engine::Template> Template;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void OnLoaded() override { Init(); }

    // Indexes both databases; a later entry with the same key replaces an earlier one.
    void Init();
    // The template under `objectKey`, or null when the database has none.
    std::shared_ptr<engine::Template> GetTemplateFor(const std::string& objectKey) const;
    std::shared_ptr<engine::Template> GetTemplateFor(Vexlo::Tech::Bindings::Currency resourceKey) const;
    // Editor tool: appends the entry unless its key is already indexed.
    void AddToObjectDB(const ObjectEntry& entry);

    // The development override: when set, the progression manager builds the level it holds
    // (the runner's --level-config sets it).
    void SetOverrideHCLevelConfig(std::shared_ptr<HCLevelConfig> config);
    HCLevelConfig* overrideHCLevelConfig() const { return OverrideHCLevelConfig.Get(); }

    bool NeedSplinesInLevelGeneration = true;
    bool NeedNavmeshInLevelGeneration = true;  // not read by the race game
    std::vector<std::string> LevelObjectTemplatePaths{"Assets/Art-Game/LevelObjects/"};
    std::vector<std::string> GrabConfigTemplatePaths{"Assets/Art-Game/GrabConfigs/"};
    std::vector<std::string> LCConfigTemplatePaths{"Assets/Art-Game/LCConfigs/"};
    std::vector<ObjectEntry> ObjectDB;
    std::vector<ResourceEntry> ResourceDB;
    bool DrawRulesetGUIHandles = true;
    engine::AssetRef<HCLevelConfig> OverrideHCLevelConfig;

private:
    std::map<std::string, engine::AssetRef<engine::Template>> m_ObjectDict;
    std::map<Vexlo::Tech::Bindings::Currency, engine::AssetRef<engine::Template>> m_ResourceDict;
    bool m_IsInitialized = false;
};
