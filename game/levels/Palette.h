#pragma once
// One look of the track: colours, textures and numbers for labelled material properties, the
// fog, ambient light and sky, and per-label colours the UI tints images with.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

class Palette : public engine::Asset {
public:
    struct ColorConfig {
        std::string Label;
        engine::Vec4 Color{1.f};
        void Fields(engine::FieldVisitor& f);
    };
    struct TextureConfig {
        std::string Label;
        std::string Texture;  // a texture name ("textures/x.png", "builtin/white")
        void Fields(engine::FieldVisitor& f);
    };
    struct FloatConfig {
        std::string Label;
        float Value = 0.f;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    // The custom setting under `label`, or null; the list is indexed on first use.
    const ColorConfig* GetCustomSettingFor(const std::string& label);
    void IndexCustomSettings();

    std::vector<ColorConfig> ColorConfigs;
    std::vector<TextureConfig> TextureConfigs;
    std::vector<FloatConfig> FloatConfigs;
    std::string SkyBoxMaterial;  // content path of a sky material; empty: the default sky
    engine::Vec4 FogColor{0.75f, 0.88f, 1.f, 1.f};
    engine::Vec4 AmbientLightColor{0.52f, 0.54f, 0.62f, 1.f};
    float FogDensity = 0.008f;
    std::vector<ColorConfig> CustomSettings;

private:
    std::optional<std::map<std::string, size_t>> m_CustomSettingsDict;
};
