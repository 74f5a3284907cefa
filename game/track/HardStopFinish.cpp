#include "game/track/HardStopFinish.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"

ENGINE_COMPONENT(HardStopFinish)

void HardStopFinish::OnTriggerEnter(engine::Collider& other) {
    if (m_HasBonusFinished || !other.CompareTag(PLAYER_TAG)) return;
    m_HasBonusFinished = true;
    StartBonus();
}

// PENDING-BALL: the player ball's HardStopFInish() once the player ball type is in the build.
void HardStopFinish::StartBonus() {}
