#include "engine/camera/CameraNoise.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(CameraNoise)

namespace {
// One row of the noise field per channel, off the lattice so no channel is stuck at zero.
constexpr float ROWS[6] = {0.37f, 3.71f, 7.13f, 11.59f, 15.23f, 19.87f};

// Noise in [-1, 1] that is 0 at clock 0.
float Channel(double clock, int row) {
    const float x = static_cast<float>(clock);
    return 2.f * (PerlinNoise(x, ROWS[row]) - PerlinNoise(0.f, ROWS[row]));
}
}  // namespace

void CameraNoise::Fields(FieldVisitor& f) {
    f("m_AmplitudeGain", m_AmplitudeGain);
    f("m_FrequencyGain", m_FrequencyGain);
    f("m_PositionAmplitude", m_PositionAmplitude);
    f("m_RotationAmplitude", m_RotationAmplitude);
    f("m_Frequency", m_Frequency);
}

void CameraNoise::Apply(CameraState& state, float dt) {
    m_clock += static_cast<double>(dt) * m_FrequencyGain * m_Frequency;
    if (m_AmplitudeGain == 0.f) return;
    Vec3 move, turn;
    for (int i = 0; i < 3; ++i) {
        move[i] = Channel(m_clock, i) * m_PositionAmplitude[i] * m_AmplitudeGain;
        turn[i] = Channel(m_clock, i + 3) * m_RotationAmplitude[i] * m_AmplitudeGain;
    }
    state.position += state.rotation * move;
    state.rotation = state.rotation * EulerToQuat(turn);
}

}  // namespace engine
