#pragma once
// Vibrations through the haptics library, gated by the player's vibration switch. Impacts have
// a 0.15 s real-time cool-down (requests inside it are dropped, so slow motion never lets a
// burst through); transients have none and follow the switch as it was at the first frame.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/IVexloManager.h"
#include "game/presentation/HapticTypes.h"

namespace Vexlo::Tech {

class SettingsManager;

class HapticManager : public engine::Component, public IVexloManager {
public:
    void Fields(engine::FieldVisitor& f) override;
    float m_CoolDownSeconds = 0.15f;  // least seconds between two vibrations
    void Init() override;
    void Start() override;

    // One vibration of that type.
    void PlayHaptic(HapticTypes type);
    // One transient vibration; intensity and sharpness in [0, 1].
    void PlayTansientHaptic(float intensity, float sharpness);

    bool isCooledDown() const { return m_IsCooledDown; }

private:
    // A running haptics service stands for the device: it vibrates where a motor exists and
    // logs every pulse, so headless runs see what a phone would feel.
    static bool DeviceSupportsHaptics();
    engine::Routine CoolDown();

    engine::Ref<SettingsManager> m_SettingsManager;
    bool m_CanPlayHaptik = true;
    bool m_IsCooledDown = true;
};

}  // namespace Vexlo::Tech
