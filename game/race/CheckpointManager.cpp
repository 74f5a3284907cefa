/*
 * Keeps each ball's furthest checkpoint and turns it into a respawn position. The level build adds
 * the gates in order, gates report passes through ReachedCheckpoint, and TryGetCheckpointPos
 * answers from the same map. That map is shared with the session under GetKey, so OnAwake can pick
 * up a run already in progress. Lives are not stored here: every question about them goes to the
 * life panel, and without a panel there are none.
 */
#include "game/race/CheckpointManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/EventManager.h"
#include "game/framework/IGameController.h"
#include "game/framework/SessionManager.h"
#include "game/framework/VexloSDK.h"
#include "game/race/Checkpoint.h"
#include "game/race/LifeUIPanel.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(CheckpointManager)

void CheckpointManager::Fields(engine::FieldVisitor& f) {
    f("m_LifeUIPanel", m_LifeUIPanel);
    f("m_LevelStartBallSpawnTransform", m_LevelStartBallSpawnTransform);
}

void CheckpointManager::OnAwake() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_SessionManager = sdk->GetManager<Vexlo::Tech::SessionManager>();
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
    }
    // Session data first, an empty set otherwise. The pointer must not stay null, since
    // ReachedCheckpoint, TryGetCheckpointPos and checkpointData use it unchecked.
    m_CheckpointData = nullptr;
    if (m_SessionManager) m_CheckpointData = m_SessionManager->GetDataFromSession<CheckpointData>(GetKey());
    if (!m_CheckpointData) m_CheckpointData = DefaultValue();
    if (LifeUIPanel* panel = m_LifeUIPanel.Get()) panel->Init();
}

void CheckpointManager::OnEnable() {
    // The registry's OnAwake runs before this object is enabled; fetch here too when it did not.
    if (!m_EventManager)
        if (auto* sdk = Vexlo::Tech::VexloSDK::Existing())
            m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
    if (m_EventManager)
        m_LevelLoaded = m_EventManager->Listen(Bindings::Events::OnLevelLoaded,
                                               {this, &CheckpointManager::OnLevelLoaded});
}

void CheckpointManager::OnDisable() {
    // Ends the listening while disabled; OnEnable makes a new subscription.
    m_LevelLoaded.Reset();
}

void CheckpointManager::OnLevelLoaded(const std::any&) {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    m_GameController = sdk ? sdk->Controller() : nullptr;
    // Kept for TryGetCheckpointPos, which compares it with the level stored in each entry. It is 0
    // when there is no controller.
    m_CurrentLevelNumber = m_GameController ? m_GameController->CurrentLevelNumber() : 0;
}

void CheckpointManager::AddCheckpoint(Checkpoint* checkpoint) {
    if (!checkpoint) return;
    m_CheckPoints.emplace_back(checkpoint);
    // The size is read after the insert, so the first gate gets 1 and 0 remains the mark of an
    // unregistered one.
    checkpoint->SetOrderedIndex(static_cast<int>(m_CheckPoints.size()));
}

bool CheckpointManager::ReachedCheckpoint(const std::string& ballKey, Checkpoint* checkpoint) {
    if (!checkpoint) return false;
    auto& dict = m_CheckpointData->BallKeyToCheckPointInfoDict;
    auto it = dict.find(ballKey);
    // Equal counts as already reached: a ball holding index 2 is refused at gates 1 and 2 and
    // recorded at gate 3. Gates may be skipped, since a higher index is enough.
    if (it != dict.end() && it->second.Index >= checkpoint->OrderedIndex()) return false;
    CheckpointInfo info;
    // The position is stored by value, so a respawn does not need the gate to exist any more.
    info.Pos = checkpoint->GetBallSpawnPos();
    info.Index = checkpoint->OrderedIndex();
    info.LevelNumber = m_GameController ? m_GameController->CurrentLevelNumber() : m_CurrentLevelNumber;
    dict[ballKey] = info;
    // Puts the map into the session after each change, which is where OnAwake looks for it.
    if (m_SessionManager) m_SessionManager->AddDataToSession(GetKey(), m_CheckpointData);
    engine::Runtime::Get()
        .events()
        .Write("checkpoint")
        .Str("ball", ballKey)
        .Int("index", info.Index)
        .Int("level", info.LevelNumber)
        .Vec("pos", info.Pos);
    return true;
}

engine::Vec3 CheckpointManager::LevelStartSpawnPos() const {
    if (engine::Transform* t = m_LevelStartBallSpawnTransform.Get()) return t->position();
    return engine::Vec3(0.f);
}

bool CheckpointManager::TryGetCheckpointPos(const std::string& ballKey, engine::Vec3& checkpointPos) const {
    const auto& dict = m_CheckpointData->BallKeyToCheckPointInfoDict;
    auto it = dict.find(ballKey);
    // A recorded ball gets a position whatever the number of lives; HasLife is asked only for a
    // ball with no entry.
    if (it != dict.end()) {
        // A point from another level never places the ball: it starts the level over.
        checkpointPos =
            it->second.LevelNumber == m_CurrentLevelNumber ? it->second.Pos : LevelStartSpawnPos();
        return true;
    }
    if (!HasLife()) {
        checkpointPos = engine::Vec3(0.f);
        return false;
    }
    checkpointPos = LevelStartSpawnPos();
    return true;
}

void CheckpointManager::SpawnedAtCheckpoint() {
    // The life is spent before the log entry and the event, so both come after the panel has been
    // told.
    if (LifeUIPanel* panel = m_LifeUIPanel.Get()) panel->ReduceLife();
    engine::Runtime::Get().events().Write("respawn").Str("step", "spawned").Int("lives", lifeCount());
    if (m_EventManager) m_EventManager->TriggerEvent(Bindings::Events::OnPlayerSpawnedAtCheckpoint);
}

int CheckpointManager::lifeCount() const {
    LifeUIPanel* panel = m_LifeUIPanel.Get();
    // No panel reads as zero lives, in agreement with HasLife.
    return panel ? panel->CurrentLife() : 0;
}

bool CheckpointManager::HasLife() const {
    LifeUIPanel* panel = m_LifeUIPanel.Get();
    return panel && panel->HasLife();
}

void CheckpointManager::AddLife() {
    if (LifeUIPanel* panel = m_LifeUIPanel.Get()) panel->AddLife();
}

void CheckpointManager::ClearCheckpointDict() {
    if (m_SessionManager) m_SessionManager->RemoveDataFromSession(GetKey());
}

void CheckpointManager::ShowLifeUIPanel() {
    if (LifeUIPanel* panel = m_LifeUIPanel.Get()) panel->gameObject()->SetActive(true);
}

void CheckpointManager::HideLifeUIPanel() {
    if (LifeUIPanel* panel = m_LifeUIPanel.Get()) panel->gameObject()->SetActive(false);
}

engine::Transform* CheckpointManager::GetLatestLifeUITransform() const {
    LifeUIPanel* panel = m_LifeUIPanel.Get();
    return panel ? panel->GetLatestLifeTransform() : nullptr;
}
