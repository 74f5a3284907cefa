#include "game/race/LevelManager.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/race/CheckpointManager.h"

ENGINE_COMPONENT(LevelManager)

void LevelManager::Fields(engine::FieldVisitor& f) {
    f("m_TransitionCanvasGroup", m_TransitionCanvasGroup);
}

void LevelManager::OnAwake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
    if (auto* root = Vexlo::Tech::BaseGameManager::Instance())
        m_CheckpointManager = root->GetManager<CheckpointManager>();
}

void LevelManager::OnEnable() {}
void LevelManager::OnDisable() {}
void LevelManager::OnLevelLoaded(const std::any&) {}
void LevelManager::OnPlayerKilled(const std::any&) {}
void LevelManager::HandlePlayerKilled() {}
void LevelManager::OnPlayerSpawnedAtCheckpoint(const std::any&) {}
void LevelManager::OnBonusComplete(const std::any&) {}
