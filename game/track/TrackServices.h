#pragma once
// The framework services track objects use, looked up when needed. A scene without the framework
// registry (a bare test scene) plays no sound or effect and raises no event.
#include "engine/core/Math.h"
#include "game/framework/Bindings.h"

namespace engine {
class ParticleSystem;
}
namespace Vexlo::Tech {
class CameraSwitcher;
class EventManager;
class HapticManager;
class ParticleManager;
class SoundManager;
}  // namespace Vexlo::Tech
class IBall;
class CurrencyMover;

namespace TrackServices {

Vexlo::Tech::SoundManager* Sound();
Vexlo::Tech::ParticleManager* Particles();
Vexlo::Tech::EventManager* Events();
Vexlo::Tech::HapticManager* Haptics();

void PlaySound(Vexlo::Tech::Bindings::Sounds sound);
engine::ParticleSystem* PlayParticle(Vexlo::Tech::Bindings::Particles particle, const engine::Vec3& position);
void RaiseEvent(Vexlo::Tech::Bindings::Events event);
// The scene's currency mover (the currency manager's coin spawner), or null.
CurrencyMover* Mover();
// The player's ball in the loaded scenes (the first ball that reports IsPlayer), or null.
IBall* PlayerBall();

}  // namespace TrackServices
