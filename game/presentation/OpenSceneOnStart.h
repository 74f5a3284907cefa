#pragma once
// Opens a scene through the scene switcher at its first frame: the boot scene uses it to go on
// to the game scene once the framework managers have started.
#include "engine/core/Component.h"

namespace Vexlo::Tech {

class OpenSceneOnStart : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;

    int m_SceneNumber = 1;
};

}  // namespace Vexlo::Tech
