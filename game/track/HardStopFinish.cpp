#include "game/track/HardStopFinish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/ball/Ball.h"

ENGINE_COMPONENT(HardStopFinish)

void HardStopFinish::OnTriggerEnter(engine::Collider& other) {
    if (m_HasBonusFinished || !other.CompareTag(PLAYER_TAG)) return;
    m_HasBonusFinished = true;
    StartBonus();
}

void HardStopFinish::StartBonus() {
    if (Ball* ball = engine::Runtime::Get().FindObjectOfType<Ball>()) ball->HardStopFInish();
}
