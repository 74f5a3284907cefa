#pragma once
// Scene content's way to set the light, fog and sky: a component whose fields are those of
// RenderSettings, applied when it becomes active (a scene's "Environment" object).
//   {"type": "RenderEnvironment", "fogColor": "#bfe3ff", "fogDensity": 0.01, "skybox": "materials/Sky"}
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class RenderEnvironment final : public Component {
public:
    RenderSettings settings;
    // Copies `settings` into RenderSettings::Current().
    void Apply() const { RenderSettings::Current() = settings; }
    void OnEnable() override { Apply(); }
    void Fields(FieldVisitor& f) override { settings.Fields(f); }
};

}  // namespace engine
