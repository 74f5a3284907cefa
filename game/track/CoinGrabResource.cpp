/*
 * Keeps a coin's pickup sphere in step with the coin-reach upgrade and the magnet power-up. Both
 * events end in ApplyRadius, which recomputes the radius from the stored magnet state and the
 * current upgrade, so repeated events never add up. Grabbing itself is passed on to the base
 * class's collection.
 */
#include "game/track/CoinGrabResource.h"

#include <algorithm>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/SphereCollider.h"
#include "game/economy/PowerManager.h"
#include "game/economy/UpgradeSystemManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(CoinGrabResource)

void CoinGrabResource::Fields(engine::FieldVisitor& f) {
    IGrabResource::Fields(f);
    f("m_SphereCollider", m_SphereCollider);
}

void CoinGrabResource::OnEnable() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (Vexlo::Tech::EventManager* bus = sdk ? sdk->GetManager<Vexlo::Tech::EventManager>() : nullptr) {
        m_Magnet =
            bus->Listen(Bindings::Events::OnMagnetPowerInteraction, {this, &CoinGrabResource::OnMagnetEvent});
        m_Upgrade = bus->Listen(Bindings::Events::OnUpgrade, {this, &CoinGrabResource::OnUpgrade});
    }
    // Runs even without an event bus, and picks up an upgrade bought while the coin was disabled.
    ApplyRadius();
}

void CoinGrabResource::OnDisable() {
    m_Magnet.Reset();
    m_Upgrade.Reset();
}

void CoinGrabResource::Grab(IBall& ball) {
    StartCollection(ball);
}

float CoinGrabResource::RestingRadius() {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    const UpgradeSystemManager* upgrades = sdk ? sdk->GetManager<UpgradeSystemManager>() : nullptr;
    // An upgrade effect of 2 gives a radius of 7; without an upgrade manager it stays at 5.
    return DEFAULT_PICKUP_RADIUS + (upgrades ? upgrades->GetEffect(UpgradeEffect::CoinPickupRange) : 0.f);
}

void CoinGrabResource::OnMagnetPowerInteraction(bool powerStatus, float magnetColliderRadius) {
    // Both values are kept so that an upgrade arriving while the magnet runs can work out the
    // radius again.
    m_MagnetOn = powerStatus;
    m_MagnetRadius = magnetColliderRadius;
    ApplyRadius();
}

void CoinGrabResource::ApplyRadius() {
    // A magnet never pulls less than the coin's own reach.
    const float resting = RestingRadius();
    // With a resting radius of 7, a magnet of 12 gives 12, a magnet of 6 still gives 7, and
    // switching it off returns to 7.
    if (engine::SphereCollider* sphere = m_SphereCollider.Get())
        sphere->SetRadius(m_MagnetOn ? std::max(m_MagnetRadius, resting) : resting);
}

void CoinGrabResource::OnMagnetEvent(const std::any& data) {
    // The pointer form of any_cast gives null on a payload of another type instead of throwing;
    // the second test covers a payload that holds an empty pointer.
    if (const auto* power = std::any_cast<const PowerManager::PowerupConfig*>(&data); power && *power)
        OnMagnetPowerInteraction((*power)->PowerStatus, (*power)->Config.MagnetColliderRadius);
}

void CoinGrabResource::OnUpgrade(const std::any&) {
    ApplyRadius();
}
