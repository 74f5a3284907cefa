/*
 * Reads one look of the track from content and answers lookups of its custom colours by label. The
 * lookup goes through an index built once, on the first request or by an explicit call, whichever
 * comes first.
 */
#include "game/levels/Palette.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(Palette)

void Palette::ColorConfig::Fields(engine::FieldVisitor& f) {
    f("Label", Label);
    f("Color", Color);
}

void Palette::TextureConfig::Fields(engine::FieldVisitor& f) {
    f("Label", Label);
    f("Texture", Texture);
}

void Palette::FloatConfig::Fields(engine::FieldVisitor& f) {
    f("Label", Label);
    f("Value", Value);
}

void Palette::Fields(engine::FieldVisitor& f) {
    f("ColorConfigs", ColorConfigs);
    f("TextureConfigs", TextureConfigs);
    f("FloatConfigs", FloatConfigs);
    f("SkyBoxMaterial", SkyBoxMaterial);
    f("FogColor", FogColor);
    f("AmbientLightColor", AmbientLightColor);
    f("FogDensity", FogDensity);
    f("CustomSettings", CustomSettings);
}

void Palette::IndexCustomSettings() {
    // Later calls return here, so labels changed in CustomSettings after the first use are not
    // picked up.
    if (m_CustomSettingsDict) return;
    m_CustomSettingsDict.emplace();
    // Stores positions, not copies; when two entries share a label, the later one wins.
    for (size_t i = 0; i < CustomSettings.size(); ++i) (*m_CustomSettingsDict)[CustomSettings[i].Label] = i;
}

const Palette::ColorConfig* Palette::GetCustomSettingFor(const std::string& label) {
    IndexCustomSettings();
    auto it = m_CustomSettingsDict->find(label);
    // The pointer leads into CustomSettings, so it must not be kept across a change to that list.
    return it == m_CustomSettingsDict->end() ? nullptr : &CustomSettings[it->second];
}
