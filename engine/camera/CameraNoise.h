#pragma once
// Handheld wobble for a virtual camera on the same object: Perlin noise on position (camera
// axes) and rotation, scaled by amplitudeGain and sped up by frequencyGain. Either gain at 0
// leaves the pose untouched, and the noise starts from zero, so switching it on never jumps.
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace engine {

class CameraNoise : public Component {
public:
    void Fields(FieldVisitor& f) override;

    float amplitudeGain() const { return m_AmplitudeGain; }
    void SetAmplitudeGain(float gain) { m_AmplitudeGain = gain; }
    float frequencyGain() const { return m_FrequencyGain; }
    void SetFrequencyGain(float gain) { m_FrequencyGain = gain; }

    // Advances the noise clock by dt and offsets the state.
    void Apply(CameraState& state, float dt);

private:
    float m_AmplitudeGain = 1.f;
    float m_FrequencyGain = 1.f;
    Vec3 m_PositionAmplitude{0.05f, 0.05f, 0.f};  // world units along camera right, up, forward
    Vec3 m_RotationAmplitude{0.6f, 0.6f, 0.3f};   // degrees about camera x, y, z
    float m_Frequency = 0.6f;                     // noise cycles per second at gain 1
    double m_clock = 0.0;
};

}  // namespace engine
