#pragma once
// Palette values onto the renderer: properties of the shared Material assets (loaded once per
// content path, so every renderer using one changes at once) and the scene's RenderSettings.
#include "game/levels/IMaterialPropertySink.h"

class RenderPaletteSink : public IMaterialPropertySink {
public:
    void SetColor(const std::string& material, const std::string& property,
                  const engine::Vec4& color) override;
    void SetFloat(const std::string& material, const std::string& property, float value) override;
    void SetTexture(const std::string& material, const std::string& property,
                    const std::string& texture) override;
    void SetFog(const engine::Vec4& color, float density) override;
    void SetAmbientLight(const engine::Vec4& color) override;
    void SetSkybox(const std::string& material) override;
};
