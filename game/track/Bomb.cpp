#include "game/track/Bomb.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(Bomb)

// PENDING-BALL: switch the ball to its kill state, then Detonate(), once the player ball type is
// in the build.
void Bomb::OnBallHit(Ball& /*ball*/) {}

void Bomb::OnHookLatch(IBall& /*sourceBall*/) {
    Detonate();
}

void Bomb::Detonate() {
    if (m_Detonated) return;
    m_Detonated = true;
    TrackServices::PlayParticle(Vexlo::Tech::Bindings::Particles::BombBlast, transform()->position());
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}
