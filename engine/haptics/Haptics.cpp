/*
 * Turns feedback calls into an event log entry and, where a device was opened, a vibration.
 * OpenDevice picks one output at most: a haptic device with rumble, or failing that a joystick
 * with rumble. Impact, Selection and Notify take strength and length from fixed values, while
 * Transient works them out from its arguments. They log first and end in Rumble, which does
 * nothing without a device.
 */
#include "engine/haptics/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Strength in [0, 1] and length of a rumble for each kind of feedback. A phone's taptic engine
// has richer shapes; on a rumble motor these read as short, medium and firm knocks.
struct Pulse {
    const char* type;
    float strength;
    int milliseconds;
};
// Indexed by the HapticImpact value, so the order must match the enum; NOTIFICATIONS follows
// HapticNotification in the same way.
constexpr Pulse IMPACTS[] = {
    {"LightImpact", 0.3f, 20}, {"MediumImpact", 0.55f, 30}, {"HeavyImpact", 0.9f, 45}};
constexpr Pulse NOTIFICATIONS[] = {{"Success", 0.5f, 60}, {"Warning", 0.7f, 80}, {"Failure", 0.9f, 120}};
constexpr Pulse SELECTION = {"Selection", 0.2f, 10};

}  // namespace

Haptics::Haptics(std::optional<bool> openDevice) {
    if (openDevice.value_or(!Runtime::Get().options().headless)) OpenDevice();
}

// Devices close before the SDL subsystems they belong to shut down; m_sdlInit keeps the quit
// paired with an init that succeeded.
Haptics::~Haptics() {
    if (m_haptic) SDL_HapticClose(m_haptic);
    if (m_joystick) SDL_JoystickClose(m_joystick);
    if (m_sdlInit) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
}

Haptics* Haptics::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<Haptics>() : nullptr;
}

Haptics& Haptics::Service() {
    if (Haptics* h = Find()) return *h;
    static Haptics logOnly(false);
    return logOnly;
}

void Haptics::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK) != 0) {
        Log::Info("no haptics: SDL haptics did not start (", SDL_GetError(), ")");
        return;
    }
    m_sdlInit = true;
    for (int i = 0; i < SDL_NumHaptics() && !m_haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // SDL needs the rumble set up before SDL_HapticRumblePlay. A device that fails a test here
        // is closed below and the search goes on.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            m_haptic = h;
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    // Pads are a fallback: with m_haptic set this loop ends at once.
    for (int i = 0; i < SDL_NumJoysticks() && !m_haptic && !m_joystick; ++i) {
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (j && SDL_JoystickHasRumble(j) == SDL_TRUE) {
            m_joystick = j;
        } else if (j) {
            SDL_JoystickClose(j);
        }
    }
}

void Haptics::Rumble(float strength, int milliseconds) {
    strength = std::clamp(strength, 0.f, 1.f);
    if (m_haptic) {
        SDL_HapticRumblePlay(m_haptic, strength, static_cast<Uint32>(milliseconds));
    } else if (m_joystick) {
        // Both motors get the same level: 0.55 becomes 36044 of 65535. The clamp above keeps the
        // product within 16 bits.
        const auto level = static_cast<Uint16>(strength * 0xFFFF);
        SDL_JoystickRumble(m_joystick, level, level, static_cast<Uint32>(milliseconds));
    }
}

void Haptics::Impact(HapticImpact strength) {
    const Pulse& p = IMPACTS[static_cast<int>(strength)];
    Runtime::Get().events().Write("haptic").Str("type", p.type);
    Rumble(p.strength, p.milliseconds);
}

// The log gets the clamped values. The length runs from 50 ms at sharpness 0 down to 15 ms at 1;
// 0.5 gives 15 + 17 = 32 ms, the fraction being cut.
void Haptics::Transient(float intensity, float sharpness) {
    intensity = std::clamp(intensity, 0.f, 1.f);
    sharpness = std::clamp(sharpness, 0.f, 1.f);
    Runtime::Get()
        .events()
        .Write("haptic")
        .Str("type", "Transient")
        .Num("intensity", intensity)
        .Num("sharpness", sharpness);
    // A sharp transient is a short click, a soft one a longer, rounder bump.
    Rumble(intensity, 15 + static_cast<int>((1.f - sharpness) * 35.f));
}

void Haptics::Selection() {
    Runtime::Get().events().Write("haptic").Str("type", SELECTION.type);
    Rumble(SELECTION.strength, SELECTION.milliseconds);
}

void Haptics::Notify(HapticNotification kind) {
    const Pulse& p = NOTIFICATIONS[static_cast<int>(kind)];
    Runtime::Get().events().Write("haptic").Str("type", p.type);
    Rumble(p.strength, p.milliseconds);
}

}  // namespace engine
