#pragma once
// Scene data for the camera rig, on the main camera object: the default blend between virtual
// cameras and which clock blends run on. The rig works with its own defaults without one.
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/core/Component.h"

namespace engine {

class CameraBrain : public Component {
public:
    void Fields(FieldVisitor& f) override;

    const CameraBlendDefinition& defaultBlend() const { return m_DefaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& blend) { m_DefaultBlend = blend; }
    // Real time keeps blends and shakes smooth through slow motion and pauses.
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

private:
    CameraBlendDefinition m_DefaultBlend;
    bool m_IgnoreTimeScale = false;
};

}  // namespace engine
