/*
 * Gives track code access to the framework's managers that tolerates their absence. The getters go
 * through TrackManager, which asks the existing SDK for a manager; PlaySound, PlayParticle and
 * RaiseEvent build on them and do nothing when it is null. Mover and PlayerBall search the
 * runtime's objects instead and do not need the SDK.
 */
#include "game/track/TrackServices.h"

#include "game/track/CurrencyMover.h"

#include "engine/core/Runtime.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ParticleManager.h"
#include "game/presentation/SoundManager.h"
#include "game/track/IBall.h"

namespace TrackServices {

namespace {
template <class T>
T* TrackManager() {
    // No pointer is cached here, so each call sees the SDK as it is at that moment.
    Vexlo::Tech::VexloSDK* sdk = Vexlo::Tech::VexloSDK::Existing();
    return sdk ? sdk->GetManager<T>() : nullptr;
}
}  // namespace

Vexlo::Tech::SoundManager* Sound() {
    return TrackManager<Vexlo::Tech::SoundManager>();
}
Vexlo::Tech::ParticleManager* Particles() {
    return TrackManager<Vexlo::Tech::ParticleManager>();
}
Vexlo::Tech::EventManager* Events() {
    return TrackManager<Vexlo::Tech::EventManager>();
}
Vexlo::Tech::HapticManager* Haptics() {
    return TrackManager<Vexlo::Tech::HapticManager>();
}

void PlaySound(Vexlo::Tech::Bindings::Sounds sound) {
    if (Vexlo::Tech::SoundManager* s = Sound()) s->PlayAudio(sound);
}

engine::ParticleSystem* PlayParticle(Vexlo::Tech::Bindings::Particles particle,
                                     const engine::Vec3& position) {
    Vexlo::Tech::ParticleManager* p = Particles();
    return p ? p->PlayParticle(particle, position) : nullptr;
}

void RaiseEvent(Vexlo::Tech::Bindings::Events event) {
    if (Vexlo::Tech::EventManager* e = Events()) e->TriggerEvent(event);
}

CurrencyMover* Mover() {
    return engine::Runtime::Get().FindObjectOfType<CurrencyMover>();
}

IBall* PlayerBall() {
    IBall* found = nullptr;
    engine::Runtime::Get().ForEachObject([&](engine::GameObject& go) {
        for (const auto& c : go.components()) {
            // This return ends only the visit to one object. ForEachObject may go on, and the test
            // then keeps the first ball found.
            if (found) return;
            auto* ball = dynamic_cast<IBall*>(c.get());
            if (ball && ball->IsPlayer()) found = ball;
        }
    });
    return found;
}

}  // namespace TrackServices
