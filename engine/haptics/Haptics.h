#pragma once
// Haptic feedback: impacts, transients, selection ticks and notifications. Every call goes to the
// event log ("haptic" with "type"); where SDL finds a haptic or rumble device it also vibrates.
// Headless runs touch no device.
#include <optional>

#include "engine/core/Subsystem.h"

struct _SDL_Haptic;
struct _SDL_Joystick;

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };
enum class HapticNotification { Success, Warning, Failure };

class Haptics : public Subsystem {
public:
    // openDevice unset: look for a device unless the runtime is headless.
    explicit Haptics(std::optional<bool> openDevice = std::nullopt);
    ~Haptics() override;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // The haptics of the current runtime, or null.
    static Haptics* Find();
    // The current runtime's haptics, or a device-less stand-in that only logs, so game code
    // never has to check (tests and tools that add no Haptics still see the events).
    static Haptics& Service();

    void Impact(HapticImpact strength);
    // intensity and sharpness in [0, 1] (clamped).
    void Transient(float intensity, float sharpness);
    void Selection();
    void Notify(HapticNotification kind);
    void Success() { Notify(HapticNotification::Success); }
    void Warning() { Notify(HapticNotification::Warning); }
    void Failure() { Notify(HapticNotification::Failure); }

    // True when a device that can vibrate was found.
    bool SupportsHaptics() const { return m_haptic || m_joystick; }

private:
    void OpenDevice();
    void Rumble(float strength, int milliseconds);

    _SDL_Haptic* m_haptic = nullptr;
    _SDL_Joystick* m_joystick = nullptr;  // a pad with rumble, when there is no haptic device
    bool m_sdlInit = false;
};

}  // namespace engine
