#pragma once
// The scene's light and air: one directional light, ambient colour, exp2 fog and the sky (a
// gradient, or a sky material's _TopColor/_HorizonColor/_BottomColor). One set for the whole
// game; palettes and scenes change it at run time, headless too.
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Material;
class FieldVisitor;

class RenderSettings {
public:
    static RenderSettings& Current();
    // Back to the defaults (tests, a fresh runtime).
    static void Reset();

    Vec3 lightDirection = glm::normalize(Vec3(-0.35f, -1.f, 0.55f));  // where the sunlight travels
    Vec4 lightColor{1.f, 0.97f, 0.9f, 1.f};
    float lightIntensity = 0.62f;
    Vec4 ambientLight{0.52f, 0.54f, 0.62f, 1.f};

    bool fog = true;
    Vec4 fogColor{0.75f, 0.88f, 1.f, 1.f};
    float fogDensity = 0.008f;  // exp2: visibility = exp(-(density * distance)^2)

    Vec4 skyTopColor{0.33f, 0.62f, 0.98f, 1.f};
    Vec4 skyHorizonColor{0.75f, 0.88f, 1.f, 1.f};
    Vec4 skyBottomColor{0.93f, 0.96f, 1.f, 1.f};
    std::shared_ptr<Material> skybox;  // overrides the three sky colours it names

    // The sky's colours after the skybox material's overrides.
    Vec4 SkyTop() const;
    Vec4 SkyHorizon() const;
    Vec4 SkyBottom() const;

    void Fields(FieldVisitor& f);
};

}  // namespace engine
