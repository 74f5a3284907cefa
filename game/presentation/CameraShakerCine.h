#pragma once
// A one-off jolt of a chosen virtual camera (the race standings use it when their panel moves).
// The first shaker created is Instance; later ones leave it alone.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class VirtualCamera;
}

namespace Vexlo::Tech {

class CameraShakerCine : public engine::Component {
public:
    float m_ShakeAmplitude = 2.f;  // size of the shake (units)
    float m_ShakeFrequency = 1.f;  // shakes per second
    float m_ShakeSeconds = 0.1f;  // length of the shake
    static CameraShakerCine* Instance() { return s_instance.Get(); }

    void Fields(engine::FieldVisitor& f) override;
    void Awake() override;

    // Noise gains of m_CameraToShake at amplitude 2 and frequency 1 for 0.1 s, then 0 and 0.
    void ShakeOnce();

private:
    engine::Routine Settle();

    inline static engine::Ref<CameraShakerCine> s_instance;
    engine::Ref<engine::VirtualCamera> m_CameraToShake;
};

}  // namespace Vexlo::Tech
