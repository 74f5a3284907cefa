/*
 * Turns palette entries into writes on materials and scene settings. The settings lists are first
 * flattened into one map keyed by label, then each palette entry is resolved through that map and
 * its value passed to the sink. The map therefore has to be filled before a palette is applied.
 */
#include "game/levels/PaletteUtil.h"

#include "engine/data/ContentError.h"
#include "game/levels/IMaterialPropertySink.h"
#include "game/levels/Palette.h"

void PaletteUtil::LoadDictiononaryFromSettings(const PaletteSettings& settings, LabelMap& map) {
    // The three lists share one key space, so a float label equal to a colour label wins because
    // floats are read last. The map is not cleared here, so entries from an earlier call stay.
    for (const auto* list : {&settings.colorConfig, &settings.textureConfig, &settings.floatConfig})
        for (const PaletteSettings::MaterialConfig& c : *list) map[c.Label] = c;
}

namespace {

const PaletteSettings::MaterialConfig& Lookup(const Palette& palette, const PaletteUtil::LabelMap& map,
                                              const std::string& list, size_t index,
                                              const std::string& label) {
    // The index only serves the error path: an unknown label in the third colour entry is reported
    // at /ColorConfigs/2/Label.
    auto it = map.find(label);
    if (it == map.end())
        throw engine::ContentError(palette.assetPath(), "/" + list + "/" + std::to_string(index) + "/Label",
                                   "a label of the palette settings; '" + label + "' is not one");
    return it->second;
}

}  // namespace

void PaletteUtil::ApplyPalette(const Palette& palette, const LabelMap& map, IMaterialPropertySink& sink) {
    // Values are written as the loop runs, so a label that throws leaves the earlier entries
    // applied and the fog, ambient light and sky untouched.
    for (size_t i = 0; i < palette.ColorConfigs.size(); ++i) {
        const auto& c = Lookup(palette, map, "ColorConfigs", i, palette.ColorConfigs[i].Label);
        sink.SetColor(c.Material, c.ShaderFieldName, palette.ColorConfigs[i].Color);
    }
    for (size_t i = 0; i < palette.TextureConfigs.size(); ++i) {
        const auto& c = Lookup(palette, map, "TextureConfigs", i, palette.TextureConfigs[i].Label);
        sink.SetTexture(c.Material, c.ShaderFieldName, palette.TextureConfigs[i].Texture);
    }
    for (size_t i = 0; i < palette.FloatConfigs.size(); ++i) {
        const auto& c = Lookup(palette, map, "FloatConfigs", i, palette.FloatConfigs[i].Label);
        sink.SetFloat(c.Material, c.ShaderFieldName, palette.FloatConfigs[i].Value);
    }
    sink.SetFog(palette.FogColor, palette.FogDensity);
    sink.SetAmbientLight(palette.AmbientLightColor);
    sink.SetSkybox(palette.SkyBoxMaterial);
}
