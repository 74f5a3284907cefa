/*
 * Lets the first collider with the player tag trigger the hard stop of the player's ball.
 */
#include "game/track/HardStopFinish.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/track/IBall.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(HardStopFinish)

void HardStopFinish::OnTriggerEnter(engine::Collider& other) {
    if (m_HasBonusFinished || !other.CompareTag(PLAYER_TAG)) return;
    // Set before the stop, so a further trigger entry returns early.
    m_HasBonusFinished = true;
    StartBonus();
}

void HardStopFinish::StartBonus() {
    if (IBall* ball = TrackServices::PlayerBall()) ball->HardStopFInish();
}
