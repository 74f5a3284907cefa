#pragma once
// Times the power-ups of the game scene: a pickup turns its power on, announced on the bus with
// the power's configuration (PowerupConfig, status true), and the power stays on for its time
// (plus what the power-time upgrade adds), then is announced off. A pickup while the power runs
// extends it: the power ends when the last running timer ends.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/economy/PowerUp.h"
#include "game/framework/Bindings.h"
#include "game/framework/IManager.h"

namespace Vexlo::Tech {
class EventManager;
}

class PowerManager : public engine::Component, public Vexlo::Tech::IManager {
public:
    struct Config {
        PowerUp PowerUpType = PowerUp::CoinMagnet;
        float TimeUsage = 5.f;  // seconds the power lasts
        Vexlo::Tech::Bindings::Events EventTypeTriggered = Vexlo::Tech::Bindings::Events::OnMagnetPowerInteraction;
        float MagnetColliderRadius = 12.f;  // coin pickup radius while the magnet is on
        void Fields(engine::FieldVisitor& f);
    };
    // What the power's event carries (as a const PowerupConfig*).
    struct PowerupConfig {
        bool PowerStatus = false;
        PowerManager::Config Config;
    };

    void Fields(engine::FieldVisitor& f) override;
    void OnAwake() override;

    void OnPowerPickup(PowerUp power);
    void StartPowerTimer(PowerUp power);
    // Seconds a power lasts now: its time plus the power-time upgrade's.
    float PowerSeconds(PowerUp power) const;
    bool IsPowerOn(PowerUp power) const;

private:
    engine::Routine PowerTimer(PowerUp power);
    void Announce(PowerUp power, bool status);

    std::vector<Config> m_PowerupConfigs;
    std::map<PowerUp, Config> m_PowerUpsDictionary;
    std::map<PowerUp, int> m_RunningTimers;
    engine::Ref<Vexlo::Tech::EventManager> m_EventManager;
};
