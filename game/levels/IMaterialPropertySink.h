#pragma once
// Where a palette's values go: properties of shared materials (named by content path) and the
// scene's fog, ambient light and sky. The renderer's sink sets real materials; tests record.
#include <string>

#include "engine/core/Math.h"

class IMaterialPropertySink {
public:
    virtual ~IMaterialPropertySink() = default;
    virtual void SetColor(const std::string& material, const std::string& property,
                          const engine::Vec4& color) = 0;
    virtual void SetFloat(const std::string& material, const std::string& property, float value) = 0;
    virtual void SetTexture(const std::string& material, const std::string& property,
                            const std::string& texture) = 0;
    virtual void SetFog(const engine::Vec4& color, float density) = 0;
    virtual void SetAmbientLight(const engine::Vec4& color) = 0;
    // An empty path leaves the sky to its gradient.
    virtual void SetSkybox(const std::string& material) = 0;
};
