/*
 * Holds the one shared set of light, fog and sky values, and passes its fields to a visitor for
 * reading or writing.
 */
#include "engine/render/RenderSettings.h"

#include "engine/data/Assets.h"
#include "engine/data/FieldVisitor.h"
#include "engine/render/Material.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() {
    // Assigns in place, so references obtained from Current stay valid.
    Current() = RenderSettings();
}

Vec4 RenderSettings::SkyTop() const {
    return skybox ? skybox->GetColor("_TopColor", skyTopColor) : skyTopColor;
}
Vec4 RenderSettings::SkyHorizon() const {
    return skybox ? skybox->GetColor("_HorizonColor", skyHorizonColor) : skyHorizonColor;
}
Vec4 RenderSettings::SkyBottom() const {
    return skybox ? skybox->GetColor("_BottomColor", skyBottomColor) : skyBottomColor;
}

void RenderSettings::Fields(FieldVisitor& f) {
    f("lightDirection", lightDirection);
    f("lightColor", lightColor);
    f("lightIntensity", lightIntensity);
    f("ambientLight", ambientLight);
    f("fog", fog);
    f("fogColor", fogColor);
    f("fogDensity", fogDensity);
    f("skyTopColor", skyTopColor);
    f("skyHorizonColor", skyHorizonColor);
    f("skyBottomColor", skyBottomColor);
    // The visitor gets the material as an asset reference; the result is copied back after the
    // visit.
    AssetRef<Material> sky(skybox);
    f("skybox", sky);
    skybox = sky.shared();
    // Data being read may hold a direction of any length.
    if (f.reading()) lightDirection = Normalize(lightDirection);
}

}  // namespace engine
