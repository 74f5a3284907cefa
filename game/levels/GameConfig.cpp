/*
 * Holds level-generation settings and finds templates by object key or by currency. The serialised
 * lists are the stored form, while lookups read only the maps, which Init() builds from those
 * lists. Before Init() a lookup finds nothing but entries added through AddToObjectDB().
 */
#include "game/levels/GameConfig.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/levels/HCLevelConfig.h"

ENGINE_ASSET(GameConfig)

void GameConfig::ObjectEntry::Fields(engine::FieldVisitor& f) {
    f("ObjectKey", ObjectKey);
    f("Template", Template);
}

void GameConfig::ResourceEntry::Fields(engine::FieldVisitor& f) {
    f("Resource", Resource);
    f("Template", Template);
}

void GameConfig::Fields(engine::FieldVisitor& f) {
    f("NeedSplinesInLevelGeneration", NeedSplinesInLevelGeneration);
    f("NeedNavmeshInLevelGeneration", NeedNavmeshInLevelGeneration);
    f("LevelObjectTemplatePaths", LevelObjectTemplatePaths);
    f("GrabConfigTemplatePaths", GrabConfigTemplatePaths);
    f("LCConfigTemplatePaths", LCConfigTemplatePaths);
    f("ObjectDB", ObjectDB);
    f("ResourceDB", ResourceDB);
    f("DrawRulesetGUIHandles", DrawRulesetGUIHandles);
    f("OverrideHCLevelConfig", OverrideHCLevelConfig);
}

// Clearing first makes a repeat call safe after the lists change. A later duplicate wins: key A
// listed with T1 and then T2 resolves to T2.
void GameConfig::Init() {
    m_ObjectDict.clear();
    m_ResourceDict.clear();
    for (const ObjectEntry& e : ObjectDB) m_ObjectDict[e.ObjectKey] = e.Template;
    for (const ResourceEntry& e : ResourceDB) m_ResourceDict[e.Resource] = e.Template;
    m_IsInitialized = true;
}

std::shared_ptr<engine::Template> GameConfig::GetTemplateFor(const std::string& objectKey) const {
    auto it = m_ObjectDict.find(objectKey);
    return it == m_ObjectDict.end() ? nullptr : it->second.shared();
}

std::shared_ptr<engine::Template> GameConfig::GetTemplateFor(
    Vexlo::Tech::Bindings::Currency resourceKey) const {
    auto it = m_ResourceDict.find(resourceKey);
    return it == m_ResourceDict.end() ? nullptr : it->second.shared();
}

// Presence is judged by the map, so Init() must run first for listed keys to count. Unlike Init(),
// this keeps the existing entry on a duplicate.
void GameConfig::AddToObjectDB(const ObjectEntry& entry) {
    if (m_ObjectDict.count(entry.ObjectKey)) return;
    // Added to the list as well, so the entry survives the next rebuild by Init().
    ObjectDB.push_back(entry);
    m_ObjectDict[entry.ObjectKey] = entry.Template;
}

void GameConfig::SetOverrideHCLevelConfig(std::shared_ptr<HCLevelConfig> config) {
    OverrideHCLevelConfig = engine::AssetRef<HCLevelConfig>(std::move(config));
}
