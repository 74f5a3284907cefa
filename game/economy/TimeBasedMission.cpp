/*
 * Adds up frame time and turns it into counts of one second. Start restores the saved remainder,
 * quitting saves it, and completion clears it. Without a storage subsystem counting still works,
 * but nothing is kept.
 */
#include "game/economy/TimeBasedMission.h"

#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Storage.h"
#include "game/framework/StorageKeys.h"

ENGINE_COMPONENT(TimeBasedMission)

namespace {
engine::PrefsStore* Prefs() {
    engine::Storage* storage = engine::Runtime::Get().GetSubsystem<engine::Storage>();
    return storage ? &storage->prefs() : nullptr;
}
}  // namespace

void TimeBasedMission::Start() {
    if (engine::PrefsStore* prefs = Prefs()) m_Accumulator = prefs->GetFloat(Vexlo::Tech::StorageKeys::TIME_PLAYED, 0.f);
}

void TimeBasedMission::Update() {
    if (CurrentMissionState != State::Active) return;
    m_Accumulator += engine::Runtime::Get().time().deltaTime;
    if (m_Accumulator <= 1.f) return;
    m_Accumulator = 0.f;
    Count(1, true);
}

void TimeBasedMission::OnApplicationQuit() {
    if (engine::PrefsStore* prefs = Prefs()) prefs->SetFloat(Vexlo::Tech::StorageKeys::TIME_PLAYED, m_Accumulator);
}

void TimeBasedMission::OnMarkComplete() {
    m_Accumulator = 0.f;
    // The stored value is cleared too, or the next Start would load an old remainder.
    if (engine::PrefsStore* prefs = Prefs()) prefs->SetFloat(Vexlo::Tech::StorageKeys::TIME_PLAYED, 0.f);
}
