/*
 * Writes palette values to their targets in the renderer. Colours, floats and textures go to a
 * material found by its content path, while fog, ambient light and sky go to the current render
 * settings.
 */
#include "game/levels/RenderPaletteSink.h"

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureLibrary.h"

namespace {
engine::Material& Shared(const std::string& path) {
    std::shared_ptr<engine::Material> m = engine::Runtime::Get().assets().Load<engine::Material>(path);
    // A path that yields no Material stops here with a content error naming that path, before the
    // null pointer could be dereferenced.
    if (!m) throw engine::ContentError(path, "/type", "a Material for the palette settings");
    return *m;
}
}  // namespace

void RenderPaletteSink::SetColor(const std::string& material, const std::string& property,
                                 const engine::Vec4& color) {
    Shared(material).SetColor(property, color);
}

void RenderPaletteSink::SetFloat(const std::string& material, const std::string& property, float value) {
    Shared(material).SetFloat(property, value);
}

void RenderPaletteSink::SetTexture(const std::string& material, const std::string& property,
                                   const std::string& texture) {
    Shared(material).SetTexture(property, engine::TextureLibrary::Get(texture));
}

void RenderPaletteSink::SetFog(const engine::Vec4& color, float density) {
    // Bound by reference, since writes to a copy would never reach the current settings.
    engine::RenderSettings& s = engine::RenderSettings::Current();
    s.fogColor = color;
    s.fogDensity = density;
}

void RenderPaletteSink::SetAmbientLight(const engine::Vec4& color) {
    engine::RenderSettings::Current().ambientLight = color;
}

void RenderPaletteSink::SetSkybox(const std::string& material) {
    // An empty path means no sky: the skybox is cleared and no load is attempted.
    engine::RenderSettings::Current().skybox =
        material.empty() ? nullptr : engine::Runtime::Get().assets().Load<engine::Material>(material);
}
