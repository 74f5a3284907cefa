/*
 * Turns session flags left by the previous scene into the state of the current load, and keeps the
 * saved counter of visits. Awake rejects a level list that the later steps could not index or
 * cast. OnSceneLoaded then consumes the flags: the visit flag leads to a level config from the
 * list, the exit flag to the ball position the rocket stored. CompleteLevel closes the visit by
 * setting the exit flag for the next load and, on success, saving the next number.
 */
#include "game/track/RocketLevelHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/DBManager.h"
#include "game/framework/SessionManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/LevelListSO.h"
#include "game/sdk/StatsPublisher.h"
#include "game/track/Rocket.h"

ENGINE_COMPONENT(RocketLevelHelper)

void RocketLevelHelper::Payload::Fields(engine::FieldVisitor& f) {
    f("CurrentLevelNumber", CurrentLevelNumber);
}

void RocketLevelHelper::Fields(engine::FieldVisitor& f) {
    f("m_RocketLevelListSO", m_RocketLevelListSO);
    f("m_LevelsToLoopFrom", m_LevelsToLoopFrom);
}

// A list the visits cannot play stops the game at start, naming the list and its entry.
void RocketLevelHelper::Awake() {
    const LevelListSO* list = m_RocketLevelListSO.Get();
    if (!list)
        throw engine::ContentError(gameObject()->name, "/m_RocketLevelListSO", "a space-visit level list");
    if (!list->MissingEntry.empty())
        throw engine::ContentError(list->assetPath(), list->MissingEntry,
                                   "a level file in the content folder");
    if (list->LevelDatas.empty())
        throw engine::ContentError(list->assetPath(), "/LevelDatas", "at least one space-visit level");
    const int count = static_cast<int>(list->LevelDatas.size());
    // The start counts from 1 and may equal the count: with 4 levels, 1 to 4 pass, while 0 and 5
    // throw.
    if (m_LevelsToLoopFrom < 1 || m_LevelsToLoopFrom > count)
        throw engine::ContentError(
            gameObject()->name, "/m_LevelsToLoopFrom",
            "a loop start between 1 and the list's " + std::to_string(count) + " levels");
    // OnSceneLoaded repeats this cast without a check, so an entry of another type has to be
    // caught here.
    for (int i = 0; i < count; ++i)
        if (!std::dynamic_pointer_cast<HCLevelConfig>(
                list->LevelDatas[static_cast<size_t>(i)].Level.shared()))
            throw engine::ContentError(list->assetPath(), "/LevelDatas/" + std::to_string(i) + "/Level",
                                       "an HCLevelConfig level description");
}

Vexlo::Tech::SessionManager* RocketLevelHelper::Session() const {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    return sdk ? sdk->GetManager<Vexlo::Tech::SessionManager>() : nullptr;
}

Vexlo::Tech::DBManager* RocketLevelHelper::DB() const {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    return sdk ? sdk->GetManager<Vexlo::Tech::DBManager>() : nullptr;
}

RocketLevelHelper::Payload RocketLevelHelper::ReadPayload() const {
    Payload payload;
    if (Vexlo::Tech::DBManager* db = DB()) payload = db->GetPayload<Payload>(DB_KEY, Payload{});
    // Only the lower end is corrected: a saved 0 becomes 1, while a number past the end of the
    // list is kept and left to LoopedEntry.
    if (payload.CurrentLevelNumber < 1) {
        engine::Log::Warn("RocketLevelHelper: saved space-visit level ", payload.CurrentLevelNumber,
                          " is out of range; playing visit 1");
        payload.CurrentLevelNumber = 1;
    }
    return payload;
}

void RocketLevelHelper::OnSceneLoaded(int mainLevelNumber) {
    m_MainLevelNumber = mainLevelNumber;
    // The previous load's results are cleared first, because an ordinary load returns early and
    // would otherwise still report an old config or ball position.
    m_CurrentLevelConfig = nullptr;
    m_RocketBallPosition.reset();
    Vexlo::Tech::SessionManager* session = Session();
    m_IsRocketLevelEligible =
        session && session->CheckSessionFlagAndClear(Rocket::SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL);
    m_IsExitingFromRocketLevel =
        session && session->CheckSessionFlagAndClear(Rocket::SESSION_KEY_IS_EXITING_ROCKET_LEVEL);
    // The exit flag can be true only with a session, so the pointer needs no second null test.
    // Removing the payload keeps a later return from reusing its position.
    if (m_IsExitingFromRocketLevel)
        if (auto payload = session->GetAndRemoveDataFromSession<Rocket::Payload>(
                Rocket::SESSION_KEY_ROCKET_LEVEL_PAYLOAD, nullptr))
            m_RocketBallPosition = payload->BallPos;
    if (!m_IsRocketLevelEligible) return;
    m_CurrentPayload = ReadPayload();
    Vexlo::Tech::StatsPublisher::SubLevelStart(m_MainLevelNumber, SUB_LEVEL_TYPE,
                                               std::to_string(m_CurrentPayload.CurrentLevelNumber));
    const LevelListSO& list = *m_RocketLevelListSO.Get();
    // The result counts from 1, so entry 1 reads index 0 below.
    const int n = GameLevelManager::LoopedEntry(m_CurrentPayload.CurrentLevelNumber,
                                                static_cast<int>(list.LevelDatas.size()), m_LevelsToLoopFrom);
    m_CurrentLevelConfig =
        std::dynamic_pointer_cast<HCLevelConfig>(list.LevelDatas[static_cast<size_t>(n - 1)].Level.shared());
}

void RocketLevelHelper::CompleteLevel(bool success) {
    // The flag is set before the success test, so that a failed visit also makes the next load a
    // return.
    if (Vexlo::Tech::SessionManager* session = Session())
        session->AddFlagToSession(Rocket::SESSION_KEY_IS_EXITING_ROCKET_LEVEL);
    const std::string visit = std::to_string(m_CurrentPayload.CurrentLevelNumber);
    if (!success) {
        Vexlo::Tech::StatsPublisher::SubLevelFail(m_MainLevelNumber, SUB_LEVEL_TYPE, visit);
        return;
    }
    Vexlo::Tech::StatsPublisher::SubLevelSuccess(m_MainLevelNumber, SUB_LEVEL_TYPE, visit);
    // The counter rises after the report, so the statistics name the visit just played: success in
    // visit 3 reports 3 and saves 4, whereas a failure leaves the saved number alone.
    ++m_CurrentPayload.CurrentLevelNumber;
    if (Vexlo::Tech::DBManager* db = DB()) db->SetPayload(DB_KEY, m_CurrentPayload);
}
