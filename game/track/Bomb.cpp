/*
 * Both kinds of contact end in Detonate, whose flag makes the blast happen once.
 */
#include "game/track/Bomb.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "game/track/IBall.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(Bomb)

void Bomb::OnBallHit(IBall& ball) {
    // Tested before Kill, so a bomb that has already gone off cannot kill a ball.
    if (m_Detonated) return;
    ball.Kill();
    Detonate();
}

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
