/*
 * Passes finish line crossings on to the RaceManager, telling player and computer balls apart by
 * tag. The manager is looked up once in Start, and without it crossings are ignored.
 */
#include "game/race/FinishRace.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/ai/AIBall.h"
#include "game/framework/BaseGameManager.h"
#include "game/race/RaceManager.h"

ENGINE_COMPONENT(FinishRace)

void FinishRace::Start() {
    if (auto* root = Vexlo::Tech::BaseGameManager::Instance())
        m_RaceManager = root->GetManager<RaceManager>();
}

void FinishRace::OnTriggerEnter(engine::Collider& other) {
    RaceManager* race = m_RaceManager.Get();
    // Leaving here keeps m_HasBeenCrossed false, so a crossing nobody could receive does not use
    // up the player's one report.
    if (!race) return;
    engine::GameObject* go = other.gameObject();
    if (go->CompareTag("Player")) {
        if (m_HasBeenCrossed) return;
        m_HasBeenCrossed = true;
        race->PlayerCrossFinish();
    } else if (go->CompareTag("AI")) {
        // The AIBall must sit on the tagged object itself; parents and children are not searched.
        if (auto* ai = go->GetComponent<AIBall>()) race->AICrossFinish(*ai);
    }
}
