/*
 * Runs the merge board from the saved payload to the screen and back. OnAwake finds the other
 * managers, rebuilds the board from m_MergePayload and then subscribes to the canvas, board,
 * currency and input events, whose handlers drive most of what follows. A handler that changes the
 * board mirrors the change in the payload through Records() and then calls SavePayload, so objects
 * and records stay matched by cell number. Won chests wait in a queue inside the payload until
 * CheckIfChestsSpawnable finds cells for them. Progress() and Records() build short-lived helpers
 * over that same payload.
 */
#include "game/merge/MergeManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/JsonVisitors.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/PurchaseMessageUI.h"
#include "game/framework/DBManager.h"
#include "game/framework/Helper.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeChestQueue.h"
#include "game/merge/MergeLog.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeObjectPosition.h"
#include "game/merge/MergePricing.h"
#include "game/merge/MergeTimerUI.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ParticleManager.h"

ENGINE_COMPONENT(MergeManager)

using Vexlo::Tech::Bindings;

MergeManager::MergeManager() = default;
MergeManager::~MergeManager() = default;

void MergeManager::Fields(engine::FieldVisitor& f) {
    f("m_MergeArea", m_MergeArea);
    f("m_MergeCanvas", m_MergeCanvas);
    f("m_StatsCanvas", m_StatsCanvas);
    f("m_MergeObjectList", m_MergeObjectList);
    f("m_UsedCurrency", m_UsedCurrency);
    f("m_ObjectMoveSmoothenAmt", m_ObjectMoveSmoothenAmt);
    f("m_RandomSpawnPositions", m_RandomSpawnPositions);
    f("m_MergeObjectRotationOffset", m_MergeObjectRotationOffset);
    f("m_MergeObjectScale", m_MergeObjectScale);
    f("m_MinorImageSize", m_MinorImageSize);
    f("m_MajorImageSize", m_MajorImageSize);
    f("m_MajorImageForegroundSizeReduction", m_MajorImageForegroundSizeReduction);
    f("m_MajorImagePositionOffset", m_MajorImagePositionOffset);
    f("m_TimerUIOffset", m_TimerUIOffset);
    f("m_TimerUIRotationOffset", m_TimerUIRotationOffset);
    // These two settings live inside m_Onboarding but are listed here beside the manager's own
    // fields.
    f("m_EnableMergeHelper", m_Onboarding.enableHelper);
    f("m_EnablerAfterSeconds", m_Onboarding.enablerAfterSeconds);
    f("m_PlayButton", m_PlayButton);
    f("m_MergeTimerUITemplate", m_MergeTimerUITemplate);
    f("m_ChestSpawnDelay", m_ChestSpawnDelay, 0.f, 1e6f);
    f("m_ChestSpawnDistance", m_ChestSpawnDistance, 0.f, 1e6f);
}

// ---- start-up -----------------------------------------------------------------------------------

void MergeManager::OnAwake() {
    m_MainCam = engine::Camera::main();
    // Without an SDK the manager refs stay empty: the board then starts from a default payload,
    // and SavePayload does nothing.
    if (Vexlo::Tech::VexloSDK* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_DBManager = sdk->GetManager<Vexlo::Tech::DBManager>();
        m_GameLevelManager = sdk->GetManager<GameLevelManager>();
        m_CurrencyManager = sdk->GetManager<CurrencyManager>();
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
        m_ParticleManager = sdk->GetManager<Vexlo::Tech::ParticleManager>();
    }
    // The area must be set up before LoadBoard puts objects on its cells. The stored transform
    // also marks that this step has run, which OnEnable tests.
    if (MergeArea* area = m_MergeArea.Get()) {
        area->Init(m_MergeObjectRotationOffset, m_ObjectMoveSmoothenAmt, m_MainCam.Get());
        m_MergeAreaTransform = area->transform();
    }
    LoadBoard();
    SetupScreen();
    // Clearing first resets m_Subscribed, so Subscribe cannot return early and no handler is
    // registered twice.
    Unsubscribe();
    Subscribe();
}

void MergeManager::LoadBoard() {
    m_MergePayload = m_DBManager ? m_DBManager->GetPayload(KEY_PREFIX, Payload{}) : Payload{};
    MergeArea* area = m_MergeArea.Get();
    const MergeObjectList* list = m_MergeObjectList.Get();
    // One clock reading serves the whole loop, so all chests are measured against the same moment.
    const int64_t now = engine::Clock::UtcNowSeconds();
    bool changed = false;
    std::vector<MergeLocationData> kept;
    // Each record is a copy, so its placing time can be rewritten before it moves into `kept`,
    // which replaces the stored list at the end.
    for (MergeLocationData record : m_MergePayload.positionData) {
        const bool chest = record.objectType == MergeObjectType::ChestObject;
        // Chests and balls have separate template lists, so the level limit depends on the
        // record's type. With 5 ball templates, levels 0 to 4 pass and level 5 is dropped.
        const size_t templates = !list   ? 0
                                 : chest ? list->m_MergeChestObjects.size()
                                         : list->m_MergeObjects.size();
        MergeObjectPosition* cell = area ? area->GetSpecificPosition(record.index) : nullptr;
        // A record the board cannot show (a level the list no longer has, a cell the board lacks,
        // a second record for a cell) is dropped so the rest of the board still loads.
        if (record.itemLevel < 0 || static_cast<size_t>(record.itemLevel) >= templates || !cell ||
            cell->HasObject()) {
            engine::Log::Warn("MergeManager: dropped the stored object at cell ", record.index, " (level ",
                              record.itemLevel, ")");
            changed = true;
            continue;
        }
        MergeObject* object = SetupNewMergeObject(record.itemLevel, record.objectType);
        if (!object) continue;
        if (chest) {
            int remaining = static_cast<int>(record.unlockChestTime);
            if (const auto placed = engine::Clock::FromLocalText(record.LastSpawnTimeString)) {
                // The countdown goes on while the game is closed: a 600 s chest placed 450 s ago
                // has 150 s left, and one placed 700 s ago is held at 0. The record keeps its
                // original duration and placing time, so the next load can do the same sum again.
                remaining =
                    std::max(static_cast<int>(record.unlockChestTime - static_cast<float>(now - *placed)), 0);
            } else {
                // A placing time that does not parse (another culture's format, a damaged save):
                // the chest starts its whole countdown again from now.
                engine::Log::Warn("MergeManager: chest at cell ", record.index,
                                  " has an unreadable placing time '", record.LastSpawnTimeString,
                                  "'; its countdown restarts");
                record.LastSpawnTimeString = engine::Clock::ToLocalText(now);
                changed = true;
            }
            ApplyTimerUI(object, remaining, record.coinAmt);
        }
        // A cell was found above, which is possible only with an area, so `area` is not null here.
        area->SpawnOnSpecificPosition(record.index, object);
        kept.push_back(std::move(record));
    }
    m_MergePayload.positionData = std::move(kept);
    // Writes back only when a record was dropped or given a new placing time.
    if (changed) SavePayload();
}

void MergeManager::SetupScreen() {
    MergeProgress progress = Progress();
    progress.InitScreen({m_MinorImageSize, m_MajorImageSize, m_MajorImageForegroundSizeReduction,
                         m_MajorImagePositionOffset});
    // The stats start hidden; OnObjectMerged turns them on.
    progress.ShowStats(false);
    progress.ShowFill();
    if (IMergeCanvas* canvas = Canvas()) canvas->SetChestCount(m_MergePayload.unlockedChestCount);
    UpdateBuyButton();
}

MergeProgress MergeManager::Progress() {
    // Built anew for each call, so it uses the current canvas even after SetMergeCanvas has
    // changed it.
    return MergeProgress(m_MergeObjectList.Get(), Canvas(), m_MergePayload.currentHighestMergeLevel);
}

// ---- subscriptions ------------------------------------------------------------------------------

void MergeManager::OnEnable() {
    // Before OnAwake has stored the area's transform there is nothing ready to subscribe to, and
    // OnAwake subscribes by itself. After a later disable, this brings the handlers back.
    if (m_MergeAreaTransform) Subscribe();
}

void MergeManager::OnDisable() {
    Unsubscribe();
}

void MergeManager::Subscribe() {
    if (m_Subscribed) return;
    m_Subscribed = true;
    // Collects every token in one list, so Unsubscribe can release them together without knowing
    // the sources.
    auto keep = [this](engine::Subscription token) { m_Subscriptions.push_back(std::move(token)); };
    if (IMergeCanvas* canvas = Canvas()) {
        keep(canvas->OnBuyClicked.Subscribe({this, &MergeManager::Buy}));
        keep(canvas->OnBuyRefused.Subscribe({this, &MergeManager::BuyRefused}));
        keep(canvas->OnPlayClicked.Subscribe({this, &MergeManager::PlayClicked}));
        keep(canvas->OnCanvasScreenFreed.Subscribe({this, &MergeManager::OnCanvasScreenFreed}));
    }
    if (MergeArea* area = m_MergeArea.Get()) {
        keep(area->OnHoldingObject.Subscribe({this, &MergeManager::OnHoldingObject}));
        keep(area->OnReleasedObject.Subscribe({this, &MergeManager::OnReleasedObject}));
        keep(area->OnObjectMerged.Subscribe({this, &MergeManager::OnObjectMerged}));
        keep(area->OnObjectMoved.Subscribe({this, &MergeManager::OnObjectMoved}));
        keep(area->OnObjectDeleted.Subscribe({this, &MergeManager::OnObjectDeleted}));
        keep(area->OnChestOpened.Subscribe({this, &MergeManager::OnChestOpened}));
    }
    // Coins also change outside this class, and the buy button has to follow.
    if (CurrencyManager* coins = m_CurrencyManager.Get())
        keep(coins->OnCurrencyUpdated.Subscribe({this, &MergeManager::OnCurrencyUpdated}));
    engine::Runtime* runtime = engine::Runtime::Current();
    if (auto* input = runtime ? runtime->GetSubsystem<engine::InputSystem>() : nullptr) {
        // The input callbacks are lambdas instead of object and method pairs, so they hold a Ref
        // and check it before passing the touch on.
        engine::Ref<MergeManager> self(this);
        keep(input->Hold(input->OnFingerDown([self](const engine::Finger& finger) {
            if (MergeManager* m = self.Get()) m->OnFingerDown(finger);
        })));
        keep(input->Hold(input->OnFingerUp([self](const engine::Finger& finger) {
            if (MergeManager* m = self.Get()) m->OnFingerUp(finger);
        })));
        keep(input->Hold(input->OnFingerUpdate([self](const engine::Finger& finger) {
            if (MergeManager* m = self.Get()) m->OnFingerUpdate(finger);
        })));
    }
}

void MergeManager::Unsubscribe() {
    m_Subscribed = false;
    m_Subscriptions.clear();
}

void MergeManager::SetMergeCanvas(IMergeCanvas* canvas) {
    // The old canvas must lose its handlers before the ref changes. They are attached to the new
    // one only if the manager was subscribed, so a call made while it is disabled waits for the
    // next Subscribe.
    const bool wasSubscribed = m_Subscribed;
    Unsubscribe();
    m_MergeCanvas = canvas;
    if (wasSubscribed) Subscribe();
}

engine::Camera* MergeManager::MainCam() const {
    engine::Camera* cam = m_MainCam.Get();
    // Looks the main camera up again when the one cached in OnAwake is missing or gone.
    return cam ? cam : engine::Camera::main();
}

IMergeCanvas* MergeManager::Canvas() const {
    return m_MergeCanvas.Get();
}

// The currency argument is not used: UpdateBuyButton reads the balance of m_UsedCurrency itself.
void MergeManager::OnCurrencyUpdated(Bindings::Currency) {
    UpdateBuyButton();
}

void MergeManager::OnHoldingObject() {
    IMergeCanvas* canvas = Canvas();
    if (!canvas) return;
    canvas->HighlightSellArea();
    // The drop target goes where this window's layout draws the trash icon.
    if (const auto icon = canvas->SellAreaScreenPoint(); icon && m_MergeArea.Get())
        m_MergeArea.Get()->PlaceTrashUnder(*icon);
}

void MergeManager::OnReleasedObject() {
    if (IMergeCanvas* canvas = Canvas()) canvas->UnHighlightSellArea();
}

void MergeManager::OnCanvasScreenFreed() {
    if (MergeArea* area = m_MergeArea.Get()) area->EnableControls();
}

// ---- screen states -------------------------------------------------------------------------------

void MergeManager::OnGameReady() {
    // Opens the gate for finger downs, finger updates and the onboarding tick. It is set before
    // the level test, so it holds on the Play-only screen too.
    m_IsGameReady = true;
    // With no level manager the level counts as 1, which gives the Play-only screen. Levels 1 to 3
    // return below without allowing the tutorial; level 4 is the first to go on.
    const int level = m_GameLevelManager ? m_GameLevelManager->CurrentLevelNumber() : 1;
    if (level <= LEVELS_WITH_PLAY_ONLY) {
        HideExceptPlayButton();
        return;
    }
    Show();
    m_Onboarding.Allow();
    ShowOnBoarding();
}

void MergeManager::Show() {
    if (MergeArea* area = m_MergeArea.Get()) area->Enable();
    if (IMergeCanvas* canvas = Canvas()) canvas->Enable();
    if (engine::GameObject* stats = m_StatsCanvas.Get()) stats->SetActive(true);
    if (engine::GameObject* play = m_PlayButton.Get()) play->SetActive(true);
    MergeLog::Write("show", -1, GetCurrentHighestLevelNumber());
    // The queue and the free cells are read when the delay ends, not now, so chests queued in the
    // meantime are placed too.
    Vexlo::Tech::Helper::ExecuteAfter(m_ChestSpawnDelay, {this, &MergeManager::CheckIfChestsSpawnable});
}

void MergeManager::Hide(bool withoutStats) {
    if (MergeArea* area = m_MergeArea.Get()) area->Disable();
    if (IMergeCanvas* canvas = Canvas()) canvas->Disable();
    // True leaves the stats canvas as it is; it does not hide the stats alone.
    if (!withoutStats)
        if (engine::GameObject* stats = m_StatsCanvas.Get()) stats->SetActive(false);
    if (engine::GameObject* play = m_PlayButton.Get()) play->SetActive(false);
}

void MergeManager::HideExceptPlayButton() {
    if (MergeArea* area = m_MergeArea.Get()) area->DisableInstant();
    if (IMergeCanvas* canvas = Canvas()) canvas->Disable();
    if (engine::GameObject* stats = m_StatsCanvas.Get()) stats->SetActive(false);
    if (engine::GameObject* play = m_PlayButton.Get()) {
        play->SetActive(true);
        // On the screen the offset is in canvas units from its anchors (y up); a UI object's
        // Transform holds its screen point (y down), so it goes through the rect.
        const engine::Vec3 at =
            engine::UISystem::CurrentScreen().landscape() ? PLAY_ONLY_POSITION_LANDSCAPE : PLAY_ONLY_POSITION;
        if (auto* rect = play->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(engine::Vec2(at.x, at.y));
        } else {
            play->transform()->SetLocalPosition(at);
        }
    }
}

void MergeManager::HideCompletely() {
    gameObject()->SetActive(false);
}

void MergeManager::PlayOnboarding() {
    m_Onboarding.Allow();
    ShowOnBoarding();
}

void MergeManager::PlayClicked() {
    // The board is hidden and the onboarding told before OnPlayClicked goes out, so its listeners
    // find the merge screen already closed.
    Hide(false);
    m_Onboarding.OnPlay();
    MergeLog::Write("play", -1, GetCurrentHighestLevelNumber());
    OnPlayClicked.Invoke(nullptr);
}

// ---- objects -------------------------------------------------------------------------------------

MergeObject* MergeManager::SetupNewMergeObject(int level, MergeObjectType type) {
    const MergeObjectList* list = m_MergeObjectList.Get();
    if (!list) return nullptr;
    const engine::Template* tmpl = nullptr;
    size_t count = 0;
    switch (type) {
        case MergeObjectType::StandardObject:
            count = list->m_MergeObjects.size();
            if (level >= 0 && static_cast<size_t>(level) < count)
                tmpl = list->m_MergeObjects[static_cast<size_t>(level)].m_MergeObject.Get();
            break;
        case MergeObjectType::ChestObject:
            count = list->m_MergeChestObjects.size();
            if (level >= 0 && static_cast<size_t>(level) < count)
                tmpl = list->m_MergeChestObjects[static_cast<size_t>(level)].m_MergeObject.Get();
            break;
        default:
            throw std::invalid_argument("objectType");
    }
    if (!tmpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(*tmpl);
    auto* object = go->AddComponent<MergeObject>();
    // The second argument is true while a higher level exists. With 5 templates, level 3 gives
    // true (3 < 4) and level 4 gives false.
    object->Init(level, level < static_cast<int>(count) - 1, type);
    object->SetScale(m_MergeObjectScale);
    return object;
}

engine::Template* MergeManager::GetCurrentProgressObject() const {
    return MergeProgress::CurrentObject(m_MergeObjectList.Get(), GetCurrentHighestLevelNumber());
}

// The price follows the highest level reached. Buy, BuyRefused and UpdateBuyButton all ask here,
// so the price shown is the price charged.
int MergeManager::GetCurrentCost() const {
    return MergePricing::Cost(m_MergeObjectList.Get(), GetCurrentHighestLevelNumber());
}

int MergeManager::GetBuyLevel(int ballLevel) const {
    return MergePricing::BuyLevel(m_MergeObjectList.Get(), ballLevel);
}

void MergeManager::Buy() {
    // Runs before the checks, so the tutorial hears of the click even when nothing is bought.
    ShowOnBoarding();
    MergeArea* area = m_MergeArea.Get();
    CurrencyManager* coins = m_CurrencyManager.Get();
    const MergeObjectList* list = m_MergeObjectList.Get();
    const int price = GetCurrentCost();
    // The button is off in these cases; a click that arrives anyway must not take coins for
    // nothing.
    if (!area || !coins || !list || list->m_MergeObjects.empty() ||
        !MergePricing::CanBuy(coins->GetCurrencyCount(m_UsedCurrency), price, area->HasFreeSpace()))
        return;
    coins->ReduceCurrencyCountBy(m_UsedCurrency, price);
    const int last = static_cast<int>(list->m_MergeObjects.size()) - 1;
    // The buy level is held to the last template: with 5 templates a result of 6 becomes 4.
    const int level = std::min(GetBuyLevel(GetCurrentHighestLevelNumber()), last);
    MergeObject* object = SetupNewMergeObject(level, MergeObjectType::StandardObject);
    if (!object) return;
    const int cell = area->SpawnOnFreePosition(object, m_RandomSpawnPositions, false);
    UpdateProgressBar(0);
    // The purchase count and the cell record both change before the one save, so they are stored
    // together.
    ++m_MergePayload.boughtAmount;
    Records().Save(cell, level, MergeObjectType::StandardObject);
    SavePayload();
    engine::Runtime::Get()
        .events()
        .Write("merge")
        .Str("action", "buy")
        .Int("cell", cell)
        .Int("level", level)
        .Int("price", price)
        .Int("bought", m_MergePayload.boughtAmount);
    // The new object has taken a cell, which a refresh set off by the coin change above could have
    // come too early to see.
    UpdateBuyButton();
    PlayHaptic();
}

void MergeManager::BuyRefused() {
    // A full board shows why by itself; short coins need saying.
    const CurrencyManager* coins = m_CurrencyManager.Get();
    IMergeCanvas* canvas = Canvas();
    // Stays silent when the coins would do, since the refusal then has another cause. At a price
    // of 50, a balance of 50 shows nothing and 49 shows the message.
    if (!coins || !canvas || coins->GetCurrencyCount(m_UsedCurrency) >= GetCurrentCost()) return;
    canvas->ShowPurchaseMessage(PurchaseMessageUI::NOT_ENOUGH_COINS);
    MergeLog::Write("buy_refused", -1, -1);
}

// `itemLevel` is the level of the object to create, not of the two that were merged. If a merge
// into level 3 joins cell 2 onto cell 7, the new object stands on 7, the record of 2 is erased and
// that of 7 is saved with level 3.
void MergeManager::OnObjectMerged(int itemLevel, int position, int removedPosition) {
    ShowOnBoarding();
    MergeObject* object = SetupNewMergeObject(itemLevel, MergeObjectType::StandardObject);
    if (MergeArea* area = m_MergeArea.Get(); area && object) area->SpawnOnSpecificPosition(position, object);
    MergeLog::Write("merge", position, itemLevel);
    // Comes before UpdateBuyButton because the price depends on the highest level, which a merge
    // can raise.
    UpdateProgressBar(itemLevel);
    UpdateBuyButton();
    Progress().ShowStats(true);
    Records().Erase(removedPosition);
    Records().Save(position, itemLevel, MergeObjectType::StandardObject);
    SavePayload();
    PlayHaptic();
    // The effect comes last and is optional: with no particle manager, area or cell, the merge is
    // already complete and saved.
    if (Vexlo::Tech::ParticleManager* particles = m_ParticleManager.Get())
        if (MergeArea* area = m_MergeArea.Get())
            if (MergeObjectPosition* cell = area->GetSpecificPosition(position))
                particles->PlayParticle(Bindings::Particles::MergeParticle,
                                        cell->ObjectPlacePosition()->position());
}

void MergeManager::OnObjectMoved(int previousPosition, int newPosition) {
    const MergeLocationData* moved = Records().Move(previousPosition, newPosition);
    // No record at the old cell means nothing changed, so nothing is saved or logged.
    if (!moved) return;
    const int level = moved->itemLevel;
    SavePayload();
    MergeLog::Write("move", newPosition, level);
}

void MergeManager::OnObjectDeleted(int cell) {
    const MergeLocationData* record = Records().Find(cell);
    // Logged before the erase, while the record can still tell its level; -1 stands for a cell
    // without one.
    MergeLog::Write("delete", cell, record ? record->itemLevel : -1);
    Records().Erase(cell);
    SavePayload();
    // The freed cell may allow buying again on a board that was full.
    UpdateBuyButton();
}

// ---- chests --------------------------------------------------------------------------------------

void MergeManager::IncrementChestCount(int timetounlock, int coinReceiveAmt) {
    // The queue works on the payload itself, so the SavePayload below stores the new chest. It is
    // not placed here but on the next run of CheckIfChestsSpawnable, through Show or SpawnChests.
    MergeChestQueue queue(m_MergePayload);
    queue.Push(timetounlock, coinReceiveAmt);
    if (IMergeCanvas* canvas = Canvas()) canvas->SetChestCount(queue.Waiting());
    SavePayload();
    engine::Runtime::Get()
        .events()
        .Write("merge")
        .Str("action", "chestQueued")
        .Int("unlockTime", timetounlock)
        .Int("coins", coinReceiveAmt)
        .Int("waiting", queue.Waiting());
}

void MergeManager::CheckIfChestsSpawnable() {
    MergeArea* area = m_MergeArea.Get();
    MergeChestQueue queue(m_MergePayload);
    if (!area || queue.Waiting() <= 0) return;
    // With 3 chests waiting and 2 free cells, 2 are placed and the third stays queued for a later
    // call.
    const int toPlace = std::min(queue.Waiting(), area->GetFreeSpaceCount());
    for (int i = 0; i < toPlace; ++i) {
        MergeObject* chest = SetupNewMergeObject(0, MergeObjectType::ChestObject);
        if (!chest) break;
        // Taken only once the object exists, so a failed build leaves the queue as it was. From
        // here each chest ends in either PutBack or Placed.
        const ::ChestDetails details = queue.TakeNext(CustomChestCoinReceiveAmount);
        ApplyTimerUI(chest, details.unlockTime, details.coinAmt);
        IMergeCanvas* canvas = Canvas();
        // The start point must be set before SpawnOnFreePosition, as the chest sets out from there
        // towards its cell. Without a canvas it starts straight ahead of the camera, 20 units away
        // by default.
        if (canvas) {
            chest->transform()->SetPosition(canvas->GetChestSpawnPosition(m_ChestSpawnDistance));
        } else if (const engine::Camera* cam = MainCam()) {
            chest->transform()->SetPosition(cam->transform()->position() +
                                            cam->transform()->forward() * m_ChestSpawnDistance);
        }
        const int cell = area->SpawnOnFreePosition(chest, true, true);
        if (cell < 0) {  // no free cell after all: the chest stays queued
            queue.PutBack(details);
            engine::Destroy(chest->gameObject());
            break;
        }
        queue.Placed();
        if (canvas) canvas->SetChestCount(queue.Waiting());
        MergeLocationData& record = Records().Save(cell, 0, MergeObjectType::ChestObject);
        SavePayload();
        // Written as local text because LoadBoard reads it back with FromLocalText to work out the
        // time passed.
        record.LastSpawnTimeString = engine::Clock::ToLocalText(engine::Clock::UtcNowSeconds());
        // Read from the chest instead of `details`, because ApplyTimerUI may have put the default
        // countdown in place of a -1.
        record.unlockChestTime = static_cast<float>(chest->GetUnlockTime());
        record.coinAmt = chest->GetCoinAmt();
        SavePayload();
        engine::Runtime::Get()
            .events()
            .Write("merge")
            .Str("action", "chestPlaced")
            .Int("cell", cell)
            .Int("unlockTime", chest->GetUnlockTime())
            .Int("coins", chest->GetCoinAmt())
            .Int("waiting", queue.Waiting());
    }
    // Chests use up cells too, so the last free one may be gone. The loop's breaks also lead here.
    UpdateBuyButton();
}

// Serves stored chests, which come with their seconds left, and newly placed ones, which come with
// their queued time.
void MergeManager::ApplyTimerUI(MergeObject* object, int unlockTime, int coinAmt) {
    if (!object) return;
    MergeTimerUI* label = nullptr;
    // The canvas is asked for a label first; the template is used only when it gives none.
    if (IMergeCanvas* canvas = Canvas()) label = canvas->SetupNewMergeTimer();
    if (!label && m_MergeTimerUITemplate)
        label = engine::Instantiate(*m_MergeTimerUITemplate)->GetComponent<MergeTimerUI>();
    if (!label) {
        engine::Log::Warn("MergeManager: no countdown label for a chest; it cannot be opened");
        return;
    }
    // The final seconds are settled here from the given time, the custom open time and the object
    // list, so both callers follow the same rule.
    const int time = MergeChestQueue::Countdown(unlockTime, CustomChestOpenTime, m_MergeObjectList.Get());
    label->Init(MainCam(), static_cast<float>(time), coinAmt);
    object->SetTimerUI(label, m_TimerUIOffset, m_TimerUIRotationOffset);
}

void MergeManager::OnChestOpened(int chestLevel, int coinAmt) {
    // The chest's level is used only for this event; the reward depends on the coins alone.
    engine::Runtime::Get()
        .events()
        .Write("merge")
        .Str("action", "chestOpened")
        .Int("level", chestLevel)
        .Int("coins", coinAmt);
    // The popup pays on its claim button and frees the board after; without a screen there is
    // nothing to wait for.
    if (IMergeCanvas* canvas = Canvas()) {
        canvas->ShowReward(coinAmt, coinAmt);
        if (MergeArea* area = m_MergeArea.Get()) area->SetMergeEnabled(false);
    }
}

// ---- progress, buy button -----------------------------------------------------------------------

void MergeManager::UpdateProgressBar(int level) {
    // MergeProgress decides whether the level counts as reached and calls back if so; this class
    // only passes the template on to its listeners.
    Progress().Reached(level, [this](engine::Template* reached) { OnObjectUpgraded.Invoke(reached); });
}

void MergeManager::UpdateBuyButton() {
    IMergeCanvas* canvas = Canvas();
    if (!canvas) return;
    const int price = GetCurrentCost();
    canvas->SetBuyButtonCost(price);
    const CurrencyManager* coins = m_CurrencyManager.Get();
    const MergeArea* area = m_MergeArea.Get();
    // Uses the same test as Buy, so the button is on exactly when a click would pass that check. A
    // missing currency manager or area turns it off, though the price is still shown.
    if (coins && area &&
        MergePricing::CanBuy(coins->GetCurrencyCount(m_UsedCurrency), price, area->HasFreeSpace())) {
        canvas->EnableBuyButton();
    } else {
        canvas->DisableBuyButton();
    }
}

// ---- tutorial and hint ---------------------------------------------------------------------------

void MergeManager::ShowOnBoarding() {
    // The tutorial's step index is part of the payload, so it is stored with the board whenever
    // SavePayload runs.
    m_Onboarding.Advance(m_MergePayload.onboardingIndex, OnboardingView());
}

void MergeManager::Update() {
    // Onboarding time passes only between OnGameReady and OnGameEnd.
    if (m_IsGameReady && !m_HasGameEnded) m_Onboarding.Tick(engine::GameTime().deltaTime, OnboardingView());
}

MergeOnboarding::View MergeManager::OnboardingView() const {
    // Gathered afresh for each call, so onboarding works with the current canvas and camera. Any
    // of the three may be null.
    return {Canvas(), m_MergeArea.Get(), MainCam()};
}

// ---- touches -------------------------------------------------------------------------------------

void MergeManager::OnFingerDown(const engine::Finger& finger) {
    if (!m_IsGameReady || m_HasGameEnded) return;
    if (MergeArea* area = m_MergeArea.Get()) area->OnFingerDown(finger);
    m_Onboarding.FingerDown(Canvas());
}

void MergeManager::OnFingerUp(const engine::Finger& finger) {
    // Has no ready or ended test, unlike the other two finger handlers: a finger lifted after the
    // game has ended must still reach the board, so that a drag begun earlier can finish.
    m_Onboarding.FingerUp();
    if (MergeArea* area = m_MergeArea.Get()) area->OnFingerUp(finger);
}

void MergeManager::OnFingerUpdate(const engine::Finger& finger) {
    if (!m_IsGameReady || m_HasGameEnded) return;
    if (MergeArea* area = m_MergeArea.Get()) area->OnFingerUpdate(finger);
}

// ---- payload -------------------------------------------------------------------------------------

void MergeManager::SavePayload() {
    // Without a database manager the board still works, but its changes stay in memory.
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->SetPayload(KEY_PREFIX, m_MergePayload);
}

void MergeManager::PlayHaptic() {
    if (Vexlo::Tech::HapticManager* haptics = m_HapticManager.Get())
        haptics->PlayHaptic(Vexlo::Tech::HapticTypes::LightImpact);
}
