/*
 * Runs the player's missions: it joins two template lists into one, keeps a saved map from mission
 * id to event count, and holds the live mission objects for those ids. Progress arrives in
 * OnMissionCountUpdated, goes into the payload and reaches the save at its next commit. Cards are
 * built from the payload and the live missions when the panel opens and destroyed when it closes.
 * Collecting runs as a coroutine that replaces the finished mission, commits, plays the coins and
 * swaps the card. Init must come first, since ids are positions in the list it builds.
 */
#include "game/economy/MissionManager.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinCollectEffect.h"
#include "game/economy/IMission.h"
#include "game/economy/MissionRewardsController.h"
#include "game/economy/MissionUIElem.h"
#include "game/framework/DBManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"

ENGINE_COMPONENT(MissionManager)

namespace {
void ShowMissionObject(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void MissionManager::MissionConfig::Fields(engine::FieldVisitor& f) {
    f("EventsCompleted", EventsCompleted);
}

void MissionManager::Payload::Fields(engine::FieldVisitor& f) {
    f("ActiveMissionConfigs", ActiveMissionConfigs);
}

void MissionManager::Fields(engine::FieldVisitor& f) {
    f("m_StartingMissionList", m_StartingMissionList);
    f("m_RandomMissionList", m_RandomMissionList);
    f("m_MissionUIPanel", m_MissionUIPanel);
    f("m_MissionListenerParent", m_MissionListenerParent);
    f("m_MissionCardSpawnParent", m_MissionCardSpawnParent);
    f("m_CardTemplate", m_CardTemplate);
    f("m_CoinCollectEffect", m_CoinCollectEffect);
    f("m_CoinEffectObject", m_CoinEffectObject);
    f("m_CloseButton", m_CloseButton);
    f("m_OpenButton", m_OpenButton);
    f("m_RewardBoxController", m_RewardBoxController);
    f("m_CardSpacing", m_CardSpacing, 0.f, 1e6f);
}

// Builds the template list before reading the save, because saved ids can only be checked against
// it, and creates the live missions last, from the cleaned payload.
void MissionManager::Init() {
    if (auto* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_DBManager = sdk->GetManager<Vexlo::Tech::DBManager>();
        m_EventManager = sdk->GetManager<Vexlo::Tech::EventManager>();
    }
    // The empty check keeps a repeated Init from listening twice to the same events.
    if (Vexlo::Tech::EventManager* bus = m_EventManager.Get(); bus && m_Subscriptions.empty()) {
        m_Subscriptions.push_back(bus->Listen(Vexlo::Tech::Bindings::Events::OnLevelLoaded,
                                              {this, &MissionManager::OnLevelLoaded}));
        m_Subscriptions.push_back(
            bus->Listen(Vexlo::Tech::Bindings::Events::OnGameStart, {this, &MissionManager::OnGameStart}));
    }
    // A mission's id is its index here, starting missions first. With 3 starting and 5 random
    // templates, the first random one is id 3. Reordering either list, or adding to the starting
    // one, therefore changes which mission a saved id means.
    m_MissionDB.clear();
    int starting = 0;
    if (m_StartingMissionList) {
        starting = static_cast<int>(m_StartingMissionList->Missions.size());
        for (const auto& t : m_StartingMissionList->Missions) m_MissionDB.push_back(t);
    }
    if (m_RandomMissionList)
        for (const auto& t : m_RandomMissionList->Missions) m_MissionDB.push_back(t);

    Payload defaults;
    for (int id = 0; id < starting; ++id) defaults.ActiveMissionConfigs[id] = {0};
    m_CurrentPayload = m_DBManager ? m_DBManager->GetPayload(KEY, defaults) : defaults;
    // Ids the mission lists no longer hold are dropped; the rest of the save stands.
    for (auto it = m_CurrentPayload.ActiveMissionConfigs.begin(); it != m_CurrentPayload.ActiveMissionConfigs.end();) {
        // An empty template slot is dropped as well, because CreateLiveMission dereferences the
        // template. Erase hands back the next position, so the loop advances by itself only when
        // the entry stays.
        if (it->first < 0 || it->first >= templateCount() || !m_MissionDB[static_cast<size_t>(it->first)]) {
            engine::Log::Warn("MissionManager: saved mission ", it->first, " is not in the mission lists; dropped");
            it = m_CurrentPayload.ActiveMissionConfigs.erase(it);
        } else {
            ++it;
        }
    }
    // Reached by a save whose ids were all dropped, or that held none: the player gets the
    // starting missions again instead of an empty panel.
    if (m_CurrentPayload.ActiveMissionConfigs.empty()) m_CurrentPayload = defaults;
    for (auto& [id, config] : m_CurrentPayload.ActiveMissionConfigs) {
        if (config.EventsCompleted < 0) {
            engine::Log::Warn("MissionManager: saved count ", config.EventsCompleted, " of mission ", id, "; using 0");
            config.EventsCompleted = 0;
        }
        CreateLiveMission(id, config.EventsCompleted);
    }
    // Stores the payload as corrected above, so dropped ids and reset counts do not come back at
    // the next load.
    Save();

    if (engine::GameObject* open = m_OpenButton.Get())
        if (auto* click = open->GetComponent<engine::Button>())
            click->AddListener([self = engine::Ref<MissionManager>(this)] {
                if (MissionManager* me = self.Get()) me->OpenMissionsUIPanel();
            });
    if (engine::GameObject* close = m_CloseButton.Get())
        if (auto* click = close->GetComponent<engine::Button>())
            click->AddListener([self = engine::Ref<MissionManager>(this)] {
                if (MissionManager* me = self.Get()) me->CloseMissionsUIPanel();
            });
    if (MissionRewardsController* rewards = m_RewardBoxController.Get()) rewards->Setup();
}

void MissionManager::OnDestroy() {
    // Deferred counts are saved by a callback into this object, so what is pending for this key is
    // written out while the payload still exists.
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->WritePending(KEY);
    m_Subscriptions.clear();
}

void MissionManager::OnLevelLoaded(const std::any&) {
    ShowButton();
}

// A panel left open would otherwise stay over the running game. The button comes back at the next
// OnLevelLoaded.
void MissionManager::OnGameStart(const std::any&) {
    CloseMissionsUIPanel();
    HideButton();
}

// Makes the object that counts for a mission and registers it under its id. The id must point at a
// filled entry of m_MissionDB. Null comes back when the template lacks a mission component; the id
// then has no live mission and gets no card.
IMission* MissionManager::CreateLiveMission(int id, int count) {
    const auto& t = m_MissionDB[static_cast<size_t>(id)];
    engine::GameObject* go = engine::Instantiate(*t, m_MissionListenerParent.Get());
    auto* mission = go->GetComponent<IMission>();
    if (!mission) {
        engine::Log::Error("MissionManager: template ", t->assetPath(), " has no mission component");
        engine::Destroy(go);
        return nullptr;
    }
    mission->MissionID = id;
    // The count has to be in place before IsComplete is asked, so a mission saved at its goal
    // comes back ready to collect.
    mission->SetEventsCompletedCount(count);
    // Missions count from the start: one below its goal is active, one at it is ready.
    mission->CurrentMissionState = mission->IsComplete() ? MissionState::ReadyForCollection : MissionState::Active;
    m_InstantiatedMissions[id] = mission;
    return mission;
}

IMission* MissionManager::LiveMission(int id) const {
    const auto it = m_InstantiatedMissions.find(id);
    return it == m_InstantiatedMissions.end() ? nullptr : it->second.Get();
}

std::vector<int> MissionManager::ActiveIds() const {
    std::vector<int> ids;
    for (const auto& [id, config] : m_CurrentPayload.ActiveMissionConfigs) ids.push_back(id);
    return ids;
}

void MissionManager::OnMissionCountUpdated(int missionId, int count) {
    auto it = m_CurrentPayload.ActiveMissionConfigs.find(missionId);
    // Counts for an id outside the payload are ignored. A collected mission's object lives on
    // until the card swap, after its id was erased, and must not bring the entry back.
    if (it == m_CurrentPayload.ActiveMissionConfigs.end()) return;
    it->second.EventsCompleted = count;
    engine::EventLog& log = engine::Runtime::Get().events();
    log.Write("mission").Str("op", "progress").Int("id", missionId).Int("count", count);
    // Tests for the exact goal, as counting goes on past it: with a goal of 5, the count 5 logs
    // "complete" and 6 or 7 does not.
    if (const IMission* mission = LiveMission(missionId); mission && mission->IsComplete() && count == mission->Goal())
        log.Write("mission").Str("op", "complete").Int("id", missionId);
    // Counts move at every shot or coin: they go into the save at its next commit.
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->SetPayloadAtCommit(KEY, *this, [this] { Save(); });
}

// Hands the payload to the database manager without committing; Collect follows it with CommitDB
// because a collected mission should not wait.
void MissionManager::Save() {
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->SetPayload(KEY, m_CurrentPayload);
}

// Places a card for a mission at the given position and adds it to the list that
// CloseMissionsUIPanel destroys. Null means there is no template, or the template has no
// MissionUIElem.
MissionUIElem* MissionManager::CreateCard(IMission& mission, float y, float x) {
    if (!m_CardTemplate) return nullptr;
    engine::GameObject* go = engine::Instantiate(*m_CardTemplate, m_MissionCardSpawnParent.Get());
    go->name = "Mission" + std::to_string(mission.MissionID);
    if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, y});
    auto* card = go->GetComponent<MissionUIElem>();
    if (!card) return nullptr;
    // The payload is the reference for progress, so its count is copied to the mission before the
    // card is bound to it. The index operator would add a missing id to the save, so the mission
    // must be an active one.
    mission.SetEventsCompletedCount(m_CurrentPayload.ActiveMissionConfigs[mission.MissionID].EventsCompleted);
    card->AssignMission(mission);
    m_SpawnedMissionUICardList.emplace_back(card);
    return card;
}

void MissionManager::OpenMissionsUIPanel() {
    // Without this, a second open would clear the list and leave the first set of cards in the
    // scene with nothing to remove them.
    if (isPanelOpen()) return;
    m_SpawnedMissionUICardList.clear();
    int c = 0;
    // The map gives cards in rising id order. The slot number moves on only for ids with a live
    // mission, so the others leave no gap: with a spacing of 200 the third card sits at -400.
    for (const auto& [id, config] : m_CurrentPayload.ActiveMissionConfigs)
        if (IMission* mission = LiveMission(id))
            CreateCard(*mission, -m_CardSpacing * static_cast<float>(c++), 0.f);
    ShowMissionObject(m_MissionUIPanel, true);
    engine::Runtime::Get().events().Write("mission").Str("op", "panel").Int("cards", c);
}

void MissionManager::CloseMissionsUIPanel() {
    ShowMissionObject(m_MissionUIPanel, false);
    for (const auto& card : m_SpawnedMissionUICardList)
        if (MissionUIElem* c = card.Get()) engine::Destroy(c->gameObject());
    m_SpawnedMissionUICardList.clear();
}

// Panel visibility is the open state itself, with no separate flag to keep in step; a missing
// panel counts as closed.
bool MissionManager::isPanelOpen() const {
    const engine::GameObject* panel = m_MissionUIPanel.Get();
    return panel && panel->activeSelf();
}

void MissionManager::ShowButton() {
    ShowMissionObject(m_OpenButton, true);
}

void MissionManager::HideButton() {
    ShowMissionObject(m_OpenButton, false);
}

// Starts a collection only for a live mission that is ready, and one at a time: m_IsEngaged stays
// set through both waits in Collect, 3.25 seconds in all, so repeated presses do nothing.
void MissionManager::OnCollectButtonPressed(int missionId) {
    if (m_IsEngaged) return;
    IMission* mission = LiveMission(missionId);
    if (!mission || mission->CurrentMissionState != MissionState::ReadyForCollection) return;
    StartCoroutine(Collect(missionId));
}

// Settles the data first and animates afterwards: everything up to CommitDB runs before the first
// wait, so leaving during the animation does not lose the replacement. The close button is hidden
// until the cards are swapped.
engine::Routine MissionManager::Collect(int missionId) {
    m_IsEngaged = true;
    ShowMissionObject(m_CloseButton, false);
    IMission* mission = LiveMission(missionId);
    MissionUIElem* card = mission ? mission->AssignedMissionUIElem.Get() : nullptr;
    engine::RectTransform* chest = card ? card->ChestIconRectTransform.Get() : nullptr;
    // The mission leaves the save (with its replacement in) before anything is paid.
    mission->MarkComplete();
    // A negative amount in the data counts as no reward, so collecting cannot cost coins.
    const int reward = std::max(mission->CoinRewardAmount, 0);
    engine::Runtime::Get().events().Write("mission").Str("op", "collect").Int("id", missionId).Int("coins", reward);
    if (MissionRewardsController* rewards = m_RewardBoxController.Get()) rewards->OnMissionComplete(missionId, chest);
    // The finished id is still among the active ones here, so the mission just collected cannot be
    // drawn as its own replacement. With nothing free next stays -1 and the player carries on with
    // one mission fewer.
    const int pool = ReplacementPoolSize(ActiveIds(), templateCount());
    const int next = pool > 0 ? PickReplacement(ActiveIds(), templateCount(), engine::Runtime::Get().random().Range(0, pool))
                              : -1;
    m_CurrentPayload.ActiveMissionConfigs.erase(missionId);
    m_InstantiatedMissions.erase(missionId);
    IMission* replacement = nullptr;
    if (next >= 0 && next < templateCount()) {
        m_CurrentPayload.ActiveMissionConfigs[next] = {0};
        replacement = CreateLiveMission(next, 0);
    }
    Save();
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->CommitDB();

    engine::GameObject* effect = m_CoinEffectObject.Get();
    // The burst is moved to the card's chest before it is shown, so it does not flash at its
    // former place.
    if (effect && chest) effect->transform()->SetPosition(chest->transform()->position());
    ShowMissionObject(m_CoinEffectObject, true);
    if (CoinCollectEffect* burst = m_CoinCollectEffect.Get()) burst->PickCoins(reward);
    co_await engine::WaitForSeconds(1.25f);

    // The card swap: the new card slides in where the old one leaves.
    if (card) {
        const auto* rect = card->gameObject()->GetComponent<engine::RectTransform>();
        // The new card takes over the old one's height and starts 1000 units to the left; its
        // entry is delayed by half a second to let the old card leave. The delayed call holds a
        // Ref, as the card may be gone by then.
        const float y = rect ? rect->anchoredPosition().y : 0.f;
        if (replacement)
            if (MissionUIElem* fresh = CreateCard(*replacement, y, -1000.f)) {
                engine::Ref<MissionUIElem> f(fresh);
                engine::Tweens::DelayedCall(0.5f, [f] {
                    if (MissionUIElem* c = f.Get()) c->PlayEntry();
                });
            }
        // Taken off the list before its exit, so closing the panel no longer destroys a card that
        // is on its way out. The old mission's object goes along to PlayExit; with no card it is
        // destroyed directly below.
        std::erase_if(m_SpawnedMissionUICardList, [card](const engine::Ref<MissionUIElem>& r) { return r.Get() == card; });
        card->PlayExit(mission ? mission->gameObject() : nullptr);
    } else if (mission) {
        engine::Destroy(mission->gameObject());
    }
    ShowMissionObject(m_CloseButton, true);
    // The coin effect gets two more seconds. m_IsEngaged is released only after it is hidden, or a
    // second collection could have its effect switched off by the first.
    co_await engine::WaitForSeconds(2.f);
    ShowMissionObject(m_CoinEffectObject, false);
    m_IsEngaged = false;
}

// Counts the ids from RANDOM_PICK_START up to the last template that are not active. If the pool
// began at 3 with 8 templates, active ids 1, 4 and 5 would leave 5 - 2 = 3 free. Active ids
// outside the pool are not subtracted, and a list shorter than the start gives 0.
int MissionManager::ReplacementPoolSize(const std::vector<int>& active, int templateCount) {
    const auto taken = std::count_if(active.begin(), active.end(),
                                     [templateCount](int id) { return id >= RANDOM_PICK_START && id < templateCount; });
    return std::max(templateCount - RANDOM_PICK_START - static_cast<int>(taken), 0);
}

// Maps a draw to a free id without building a list of them; -1 means none is free. The draw is
// clamped to the pool, so an out-of-range value still gives a valid id. The active ids must be
// distinct, as each one passed shifts the result by one.
int MissionManager::PickReplacement(std::vector<int> active, int templateCount, int draw) {
    const int size = ReplacementPoolSize(active, templateCount);
    if (size <= 0) return -1;
    std::sort(active.begin(), active.end());
    // The draw-th free id of the pool: step over the active ids at or below it.
    int r = RANDOM_PICK_START + std::clamp(draw, 0, size - 1);
    // Needs the ascending order from the sort. With the pool starting at 3, active 1, 4 and 5 and
    // draw 1, r starts at 4, skips 1, steps over 4 to 5 and over 5 to 6: the second of the free
    // ids 3, 6 and 7.
    for (int id : active) {
        if (id < RANDOM_PICK_START) continue;
        if (r < id) break;
        ++r;
    }
    return r;
}
