#pragma once
// One row of UIManager's scene-to-screen table: the screen a scene opens with.
#include "engine/data/FieldVisitor.h"
#include "game/framework/Bindings.h"

namespace Vexlo::Tech {

struct SceneToCanvasConfig {
    int SceneBuildIndex = 0;
    Bindings::GameCanvasScreenTypes CanvasType = Bindings::GameCanvasScreenTypes::StartScreen;

    void Fields(engine::FieldVisitor& f) {
        f("SceneBuildIndex", SceneBuildIndex);
        f("CanvasType", CanvasType);
    }
};

}  // namespace Vexlo::Tech
