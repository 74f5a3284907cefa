/*
 * Lets a chest be collected once per level and remembers that in the session data. On the
 * level-loaded event the chest looks up its level number and hides itself if the history already
 * lists it. Grab() works out the unlock time and coin amount from that number, hands both to the
 * merge manager and then adds the level to the history. The coins are not paid out here.
 */
#include "game/practice/TreasureChest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "game/ball/Ball.h"
#include "game/economy/Earnings.h"
#include "game/framework/BaseGameManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/SessionManager.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/merge/MergeManager.h"
#include "game/track/TrackServices.h"

using Vexlo::Tech::Bindings;

ENGINE_COMPONENT(TreasureChest)

void TreasureChest::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_DisplayParent", m_DisplayParent);
    f("m_Earnings", m_Earnings);
}

void TreasureChest::OnEnable() {
    Vexlo::Tech::EventManager* bus = TrackServices::Events();
    // An active subscription is kept, so enabling again does not make the handler run twice per
    // event; OnDisable() ends it.
    if (!bus || m_LevelLoaded.Active()) return;
    m_LevelLoaded = bus->Listen(Bindings::Events::OnLevelLoaded, {this, &TreasureChest::OnLevelLoaded});
}

void TreasureChest::OnDisable() {
    m_LevelLoaded.Reset();
}

int TreasureChest::CurrentLevelNumber() const {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    const GameLevelManager* levels = sdk ? sdk->GetManager<GameLevelManager>() : nullptr;
    // 0 stands for "no level known", and Grab() relies on that to decide whether to look the
    // number up again.
    return levels ? levels->CurrentLevelNumber() : 0;
}

std::shared_ptr<TreasureChest::HistoryPayload> TreasureChest::DefaultHistoryPayload() {
    return std::make_shared<HistoryPayload>();
}

// Without a session manager this returns a new empty record, so no level counts as collected.
std::shared_ptr<TreasureChest::HistoryPayload> TreasureChest::History() const {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    const auto* session = sdk ? sdk->GetManager<Vexlo::Tech::SessionManager>() : nullptr;
    return session ? session->GetDataFromSession<HistoryPayload>(SESSION_KEY_TREASURE_HISTORY_PAYLOAD,
                                                                 DefaultHistoryPayload())
                   : DefaultHistoryPayload();
}

void TreasureChest::OnLevelLoaded(const std::any&) {
    m_CurrentLevelNumber = CurrentLevelNumber();
    if (History()->TreasureHistoryLevels.count(m_CurrentLevelNumber)) gameObject()->SetActive(false);
}

// Steps up once per ten levels, because n / 10 is integer division. Level 9 gives 0, 15 gives 30,
// 25 gives 75, 30 gives 3 * 60 - 60 = 120 and 45 gives 180, until MAX_UNLOCK_TIME caps it.
int TreasureChest::UnlockTimeFor(int n) {
    if (n < 10) return 0;
    if (n < 20) return 30;
    if (n < 30) return 75;
    return std::min(MAX_UNLOCK_TIME, (n / 10) * 60 - 60);
}

// Scales the base chest coins by the level's factor and drops the fraction: 1.25 x 50 = 62.5 pays
// 62.
int TreasureChest::CoinAmountFor(int n, const Earnings& rewards) {
    return static_cast<int>(std::trunc(rewards.RaceLevels.At(n) * float(rewards.TreasureChestCoins)));
}

void TreasureChest::Grab(IBall& ball) {
    if (m_IsChestCollected) return;
    // Set before the ball is told, so further contacts, or a call back from the ball, return at
    // the check above.
    m_IsChestCollected = true;
    ball.ConsumeTreasureChest(*this);
    if (engine::GameObject* display = m_DisplayParent.Get()) display->SetActive(false);
    // Covers a chest grabbed without having received the level-loaded event; both amounts and the
    // history entry depend on this number.
    if (m_CurrentLevelNumber == 0) m_CurrentLevelNumber = CurrentLevelNumber();
    const int unlock = UnlockTimeFor(m_CurrentLevelNumber);
    const int coins = CoinAmountFor(m_CurrentLevelNumber, Earnings::Or(m_Earnings));
    auto* root = Vexlo::Tech::BaseGameManager::Instance();
    if (MergeManager* merge = root ? root->GetManager<MergeManager>() : nullptr)
        merge->IncrementChestCount(unlock, coins);
    // A copy: the record in the session is replaced, never changed in place.
    auto history = std::make_shared<HistoryPayload>(*History());
    // This entry is what makes OnLevelLoaded() hide the chest when the same level is loaded again.
    history->TreasureHistoryLevels.insert(m_CurrentLevelNumber);
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (auto* session = sdk ? sdk->GetManager<Vexlo::Tech::SessionManager>() : nullptr)
        session->AddDataToSession(SESSION_KEY_TREASURE_HISTORY_PAYLOAD, history);
    engine::EventLog& log = engine::Runtime::Get().events();
    if (log.enabled())
        log.Write("container")
            .Str("container", "TreasureChest")
            .Str("chest", "locked")
            .Int("level", m_CurrentLevelNumber)
            .Int("unlock", unlock)
            .Int("coins", coins);
}
