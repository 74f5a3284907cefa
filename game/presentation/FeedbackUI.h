#pragma once
// One floating word of the text feedback's pool: a world-space label that pops in, stays a
// second and pops out again, then goes inactive. Activating it mid-pop restarts the pop.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextMesh;
}

namespace Vexlo::Tech {

class FeedbackUI : public engine::Component {
public:
    float m_PopInSeconds = 0.3f;  // seconds a word takes to pop in
    float m_ShowSeconds = 1.f;  // seconds it stays
    float m_PopOutSeconds = 0.3f;  // seconds it takes to go
    void Fields(engine::FieldVisitor& f) override;
    void OnDestroy() override;

    // Scale 0, active, pops to 1, holds, pops back to 0 and deactivates.
    void Activate();

    engine::Ref<engine::TextMesh> TextTM;
};

}  // namespace Vexlo::Tech
