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
#include "game/economy/CurrencyManager.h"
#include "game/framework/DBManager.h"
#include "game/framework/Helper.h"
#include "game/framework/VexloSDK.h"
#include "game/levels/GameLevelManager.h"
#include "game/merge/MergeArea.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeObjectPosition.h"
#include "game/merge/MergeStats.h"
#include "game/merge/MergeTimerUI.h"
#include "game/merge/StatsScreen.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/ParticleManager.h"

ENGINE_COMPONENT(MergeManager)

using Vexlo::Tech::Bindings;

void MergeManager::Payload::Fields(engine::FieldVisitor& f) {
    f("positionData", positionData);
    f("currentHighestMergeLevel", currentHighestMergeLevel);
    f("unlockedChestCount", unlockedChestCount);
    f("ChestDetails", ChestDetails);
    f("boughtAmount", boughtAmount);
    f("onboardingIndex", onboardingIndex);
}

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
    f("m_EnableMergeHelper", m_EnableMergeHelper);
    f("m_EnablerAfterSeconds", m_EnablerAfterSeconds);
    f("m_PlayButton", m_PlayButton);
    f("m_MergeTimerUITemplate", m_MergeTimerUITemplate);
}

// ---- start-up -----------------------------------------------------------------------------------

void MergeManager::OnAwake() {
    m_MainCam = engine::Camera::main();
    if (Vexlo::Tech::VexloSDK* sdk = Vexlo::Tech::VexloSDK::Existing()) {
        m_DBManager = sdk->GetManager<Vexlo::Tech::DBManager>();
        m_GameLevelManager = sdk->GetManager<GameLevelManager>();
        m_CurrencyManager = sdk->GetManager<CurrencyManager>();
        m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
        m_ParticleManager = sdk->GetManager<Vexlo::Tech::ParticleManager>();
    }
    if (MergeArea* area = m_MergeArea.Get()) {
        area->Init(m_MergeObjectRotationOffset, m_ObjectMoveSmoothenAmt, m_MainCam.Get());
        m_MergeAreaTransform = area->transform();
    }
    LoadBoard();
    SetupScreen();
    Unsubscribe();
    Subscribe();
}

void MergeManager::LoadBoard() {
    m_MergePayload = m_DBManager ? m_DBManager->GetPayload(KEY_PREFIX, Payload{}) : Payload{};
    MergeArea* area = m_MergeArea.Get();
    const MergeObjectList* list = m_MergeObjectList.Get();
    const int64_t now = engine::Clock::UtcNowSeconds();
    bool changed = false;
    std::vector<MergeLocationData> kept;
    for (MergeLocationData record : m_MergePayload.positionData) {
        const bool chest = record.objectType == MergeObjectType::ChestObject;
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
        area->SpawnOnSpecificPosition(record.index, object);
        kept.push_back(std::move(record));
    }
    m_MergePayload.positionData = std::move(kept);
    if (changed) SavePayload();
}

void MergeManager::SetupScreen() {
    const MergeObjectList* list = m_MergeObjectList.Get();
    m_NextProgressValue = -1;
    if (list)
        for (size_t i = 0; i < list->m_MergeObjects.size(); ++i)
            if (list->m_MergeObjects[i].m_IsProgressCheckPoint) {
                m_NextProgressValue = static_cast<int>(i);
                break;
            }
    IMergeCanvas* canvas = Canvas();
    if (canvas && list) {
        const int S = StageLength();
        const int ballLevel = GetCurrentHighestLevelNumber();
        const int templates = static_cast<int>(list->m_MergeObjects.size());
        const int icons = static_cast<int>(list->m_MergeVisualData.size());
        const int k = ballLevel < templates ? (S == 0 ? 0 : ballLevel / S) : icons - 2;
        auto icon = [&](int i) {
            return i >= 0 && i < icons ? list->m_MergeVisualData[static_cast<size_t>(i)].m_ProgressImage
                                       : std::string();
        };
        IMergeCanvas::MergeVisualPOJO visual;
        visual.progressSize = m_NextProgressValue;
        visual.minorImageSize = m_MinorImageSize;
        visual.majorImageSize = m_MajorImageSize;
        visual.majorImageForegroundSize = m_MajorImageSize - m_MajorImageForegroundSizeReduction;
        visual.majorImageOffset = m_MajorImagePositionOffset;
        visual.minorActivated = list->m_MinorSpriteActivated;
        visual.minorUnActivated = list->m_MinorSpriteUnactivated;
        visual.currentProgressSprite = icon(k);
        visual.nextProgressSprite = icon(k + 1);
        canvas->InitProgressBar(visual);
        canvas->InitStatsScreen({MergeStatEnum::Control, MergeStatEnum::ShootForce, MergeStatEnum::Earnings});
    }
    UpdateMergeStats(false);
    SetProgressFill();
    if (canvas) canvas->SetChestCount(m_MergePayload.unlockedChestCount);
    UpdateBuyButton();
}

void MergeManager::SetProgressFill() {
    IMergeCanvas* canvas = Canvas();
    const MergeObjectList* list = m_MergeObjectList.Get();
    if (!canvas || !list) return;
    const int ballLevel = GetCurrentHighestLevelNumber();
    const int S = StageLength();
    if (ballLevel < static_cast<int>(list->m_MergeObjects.size())) {
        canvas->SetProgressAmt(S == 0 ? ballLevel : ballLevel % S);
    } else {
        canvas->SetMaxProgress();
    }
}

// ---- subscriptions ------------------------------------------------------------------------------

void MergeManager::OnEnable() {
    if (m_MergeAreaTransform) Subscribe();
}

void MergeManager::OnDisable() {
    Unsubscribe();
}

void MergeManager::Subscribe() {
    if (m_Subscribed) return;
    m_Subscribed = true;
    if (IMergeCanvas* canvas = Canvas()) {
        canvas->OnBuyClicked.AddListener({this, &MergeManager::Buy});
        canvas->OnPlayClicked.AddListener({this, &MergeManager::PlayClicked});
        canvas->OnCanvasScreenFreed.AddListener({this, &MergeManager::OnCanvasScreenFreed});
    }
    if (MergeArea* area = m_MergeArea.Get()) {
        area->OnHoldingObject.AddListener({this, &MergeManager::OnHoldingObject});
        area->OnReleasedObject.AddListener({this, &MergeManager::OnReleasedObject});
        area->OnObjectMerged.AddListener({this, &MergeManager::OnObjectMerged});
        area->OnObjectMoved.AddListener({this, &MergeManager::OnObjectMoved});
        area->OnObjectDeleted.AddListener({this, &MergeManager::OnObjectDeleted});
        area->OnChestOpened.AddListener({this, &MergeManager::OnChestOpened});
    }
    if (CurrencyManager* coins = m_CurrencyManager.Get())
        coins->OnCurrencyUpdated.AddListener({this, &MergeManager::OnCurrencyUpdated});
    engine::Runtime* runtime = engine::Runtime::Current();
    if (auto* input = runtime ? runtime->GetSubsystem<engine::InputSystem>() : nullptr) {
        engine::Ref<MergeManager> self(this);
        m_InputListeners.push_back(input->OnFingerDown([self](const engine::Finger& finger) {
            if (MergeManager* m = self.Get()) m->OnFingerDown(finger);
        }));
        m_InputListeners.push_back(input->OnFingerUp([self](const engine::Finger& finger) {
            if (MergeManager* m = self.Get()) m->OnFingerUp(finger);
        }));
        m_InputListeners.push_back(input->OnFingerUpdate([self](const engine::Finger& finger) {
            if (MergeManager* m = self.Get()) m->OnFingerUpdate(finger);
        }));
    }
}

void MergeManager::Unsubscribe() {
    if (!m_Subscribed) return;
    m_Subscribed = false;
    if (IMergeCanvas* canvas = Canvas()) {
        canvas->OnBuyClicked.RemoveListener({this, &MergeManager::Buy});
        canvas->OnPlayClicked.RemoveListener({this, &MergeManager::PlayClicked});
        canvas->OnCanvasScreenFreed.RemoveListener({this, &MergeManager::OnCanvasScreenFreed});
    }
    if (MergeArea* area = m_MergeArea.Get()) {
        area->OnHoldingObject.RemoveListener({this, &MergeManager::OnHoldingObject});
        area->OnReleasedObject.RemoveListener({this, &MergeManager::OnReleasedObject});
        area->OnObjectMerged.RemoveListener({this, &MergeManager::OnObjectMerged});
        area->OnObjectMoved.RemoveListener({this, &MergeManager::OnObjectMoved});
        area->OnObjectDeleted.RemoveListener({this, &MergeManager::OnObjectDeleted});
        area->OnChestOpened.RemoveListener({this, &MergeManager::OnChestOpened});
    }
    if (CurrencyManager* coins = m_CurrencyManager.Get())
        coins->OnCurrencyUpdated.RemoveListener({this, &MergeManager::OnCurrencyUpdated});
    engine::Runtime* runtime = engine::Runtime::Current();
    if (auto* input = runtime ? runtime->GetSubsystem<engine::InputSystem>() : nullptr)
        for (uint64_t id : m_InputListeners) input->RemoveListener(id);
    m_InputListeners.clear();
}

void MergeManager::SetMergeCanvas(IMergeCanvas* canvas) {
    const bool wasSubscribed = m_Subscribed;
    Unsubscribe();
    m_MergeCanvas = canvas;
    if (wasSubscribed) Subscribe();
}

engine::Camera* MergeManager::MainCam() const {
    engine::Camera* cam = m_MainCam.Get();
    return cam ? cam : engine::Camera::main();
}

IMergeCanvas* MergeManager::Canvas() const {
    return m_MergeCanvas.Get();
}

void MergeManager::OnCurrencyUpdated(Bindings::Currency) {
    UpdateBuyButton();
}

void MergeManager::OnHoldingObject() {
    if (IMergeCanvas* canvas = Canvas()) canvas->HighlightSellArea();
}

void MergeManager::OnReleasedObject() {
    if (IMergeCanvas* canvas = Canvas()) canvas->UnHighlightSellArea();
}

void MergeManager::OnCanvasScreenFreed() {
    if (MergeArea* area = m_MergeArea.Get()) area->EnableControls();
}

// ---- screen states -------------------------------------------------------------------------------

void MergeManager::OnGameReady() {
    m_IsGameReady = true;
    const int level = m_GameLevelManager ? m_GameLevelManager->CurrentLevelNumber() : 1;
    if (level <= LEVELS_WITH_PLAY_ONLY) {
        HideExceptPlayButton();
        return;
    }
    Show();
    m_CanPlayOnboarding = true;
    ShowOnBoarding();
}

void MergeManager::Show() {
    if (MergeArea* area = m_MergeArea.Get()) area->Enable();
    if (IMergeCanvas* canvas = Canvas()) canvas->Enable();
    if (engine::GameObject* stats = m_StatsCanvas.Get()) stats->SetActive(true);
    if (engine::GameObject* play = m_PlayButton.Get()) play->SetActive(true);
    LogMerge("show", -1, GetCurrentHighestLevelNumber());
    Vexlo::Tech::Helper::ExecuteAfter(CHEST_SPAWN_DELAY, {this, &MergeManager::CheckIfChestsSpawnable});
}

void MergeManager::Hide(bool withoutStats) {
    if (MergeArea* area = m_MergeArea.Get()) area->Disable();
    if (IMergeCanvas* canvas = Canvas()) canvas->Disable();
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
        if (auto* rect = play->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(engine::Vec2(PLAY_ONLY_POSITION.x, PLAY_ONLY_POSITION.y));
        } else {
            play->transform()->SetLocalPosition(PLAY_ONLY_POSITION);
        }
    }
}

void MergeManager::HideCompletely() {
    gameObject()->SetActive(false);
}

void MergeManager::PlayOnboarding() {
    m_CanPlayOnboarding = true;
    ShowOnBoarding();
}

void MergeManager::PlayClicked() {
    Hide(false);
    m_EnableMergeHelper = true;
    LogMerge("play", -1, GetCurrentHighestLevelNumber());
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
    object->Init(level, level < static_cast<int>(count) - 1, type);
    object->SetScale(m_MergeObjectScale);
    return object;
}

engine::Template* MergeManager::GetCurrentProgressObject() const {
    const MergeObjectList* list = m_MergeObjectList.Get();
    if (!list || list->m_MergeObjects.empty()) return nullptr;
    const int ballLevel = GetCurrentHighestLevelNumber();
    const int last = static_cast<int>(list->m_MergeObjects.size()) - 1;
    const int index = std::clamp(ballLevel == 0 ? 0 : ballLevel - 1, 0, last);
    return list->m_MergeObjects[static_cast<size_t>(index)].m_MergeObject.Get();
}

int MergeManager::GetCurrentCost() const {
    const MergeObjectList* list = m_MergeObjectList.Get();
    return list ? list->GetPricingForLevel(GetCurrentHighestLevelNumber()) : 0;
}

int MergeManager::GetBuyLevel(int ballLevel) {
    if (ballLevel <= 5) return 0;
    if (ballLevel <= 14) return ballLevel - 5;
    if (ballLevel <= 27) return ballLevel - 6;
    return 22;
}

void MergeManager::Buy() {
    ShowOnBoarding();
    MergeArea* area = m_MergeArea.Get();
    CurrencyManager* coins = m_CurrencyManager.Get();
    const MergeObjectList* list = m_MergeObjectList.Get();
    const int price = GetCurrentCost();
    // The button is off in these cases; a click that arrives anyway must not take coins for
    // nothing.
    if (!area || !coins || !list || list->m_MergeObjects.empty() || !area->HasFreeSpace() ||
        coins->GetCurrencyCount(m_UsedCurrency) < price)
        return;
    coins->ReduceCurrencyCountBy(m_UsedCurrency, price);
    const int last = static_cast<int>(list->m_MergeObjects.size()) - 1;
    const int level = std::min(GetBuyLevel(GetCurrentHighestLevelNumber()), last);
    MergeObject* object = SetupNewMergeObject(level, MergeObjectType::StandardObject);
    if (!object) return;
    const int cell = area->SpawnOnFreePosition(object, m_RandomSpawnPositions, false);
    UpdateProgressBar(0);
    ++m_MergePayload.boughtAmount;
    SaveCell(cell, level, MergeObjectType::StandardObject);
    SavePayload();
    engine::Runtime::Get()
        .events()
        .Write("merge")
        .Str("action", "buy")
        .Int("cell", cell)
        .Int("level", level)
        .Int("price", price)
        .Int("bought", m_MergePayload.boughtAmount);
    UpdateBuyButton();
    PlayHaptic();
}

void MergeManager::OnObjectMerged(int itemLevel, int position, int removedPosition) {
    ShowOnBoarding();
    MergeObject* object = SetupNewMergeObject(itemLevel, MergeObjectType::StandardObject);
    if (MergeArea* area = m_MergeArea.Get(); area && object) area->SpawnOnSpecificPosition(position, object);
    LogMerge("merge", position, itemLevel);
    UpdateProgressBar(itemLevel);
    UpdateBuyButton();
    UpdateMergeStats(true);
    DeleteRecord(removedPosition);
    SaveCell(position, itemLevel, MergeObjectType::StandardObject);
    SavePayload();
    PlayHaptic();
    if (Vexlo::Tech::ParticleManager* particles = m_ParticleManager.Get())
        if (MergeArea* area = m_MergeArea.Get())
            if (MergeObjectPosition* cell = area->GetSpecificPosition(position))
                particles->PlayParticle(Bindings::Particles::MergeParticle,
                                        cell->ObjectPlacePosition()->position());
}

void MergeManager::OnObjectMoved(int previousPosition, int newPosition) {
    const MergeLocationData* from = FindRecord(previousPosition);
    if (!from) return;
    const MergeLocationData moved = *from;
    DeleteRecord(previousPosition);
    MergeLocationData& to = SaveCell(newPosition, moved.itemLevel, moved.objectType);
    if (moved.objectType == MergeObjectType::ChestObject) {
        to.LastSpawnTimeString = moved.LastSpawnTimeString;
        to.unlockChestTime = moved.unlockChestTime;
        to.coinAmt = moved.coinAmt;
    }
    SavePayload();
    LogMerge("move", newPosition, moved.itemLevel);
}

void MergeManager::OnObjectDeleted(int cell) {
    const MergeLocationData* record = FindRecord(cell);
    LogMerge("delete", cell, record ? record->itemLevel : -1);
    DeleteRecord(cell);
    SavePayload();
    UpdateBuyButton();
}

// ---- chests --------------------------------------------------------------------------------------

void MergeManager::IncrementChestCount(int timetounlock, int coinReceiveAmt) {
    m_MergePayload.ChestDetails.push_back(::ChestDetails{timetounlock, coinReceiveAmt});
    ++m_MergePayload.unlockedChestCount;
    if (IMergeCanvas* canvas = Canvas()) canvas->SetChestCount(m_MergePayload.unlockedChestCount);
    SavePayload();
    engine::Runtime::Get()
        .events()
        .Write("merge")
        .Str("action", "chestQueued")
        .Int("unlockTime", timetounlock)
        .Int("coins", coinReceiveAmt)
        .Int("waiting", m_MergePayload.unlockedChestCount);
}

void MergeManager::CheckIfChestsSpawnable() {
    MergeArea* area = m_MergeArea.Get();
    if (!area || m_MergePayload.unlockedChestCount <= 0) return;
    const int toPlace = std::min(m_MergePayload.unlockedChestCount, area->GetFreeSpaceCount());
    for (int i = 0; i < toPlace; ++i) {
        MergeObject* chest = SetupNewMergeObject(0, MergeObjectType::ChestObject);
        if (!chest) break;
        // An older save may count more chests than it lists: those take the default countdown.
        ::ChestDetails details{-1, CustomChestCoinReceiveAmount};
        if (!m_MergePayload.ChestDetails.empty()) {
            details = m_MergePayload.ChestDetails.front();
            m_MergePayload.ChestDetails.erase(m_MergePayload.ChestDetails.begin());
        }
        ApplyTimerUI(chest, details.unlockTime, details.coinAmt);
        IMergeCanvas* canvas = Canvas();
        if (canvas) {
            chest->transform()->SetPosition(canvas->GetChestSpawnPosition(CHEST_SPAWN_DISTANCE));
        } else if (const engine::Camera* cam = MainCam()) {
            chest->transform()->SetPosition(cam->transform()->position() +
                                            cam->transform()->forward() * CHEST_SPAWN_DISTANCE);
        }
        const int cell = area->SpawnOnFreePosition(chest, true, true);
        if (cell < 0) {  // no free cell after all: the chest stays queued
            m_MergePayload.ChestDetails.insert(m_MergePayload.ChestDetails.begin(), details);
            engine::Destroy(chest->gameObject());
            break;
        }
        --m_MergePayload.unlockedChestCount;
        if (canvas) canvas->SetChestCount(m_MergePayload.unlockedChestCount);
        SaveCell(cell, 0, MergeObjectType::ChestObject);
        SavePayload();
        MergeLocationData& record = *FindRecord(cell);
        record.LastSpawnTimeString = engine::Clock::ToLocalText(engine::Clock::UtcNowSeconds());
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
            .Int("waiting", m_MergePayload.unlockedChestCount);
    }
    UpdateBuyButton();
}

void MergeManager::ApplyTimerUI(MergeObject* object, int unlockTime, int coinAmt) {
    if (!object) return;
    MergeTimerUI* label = nullptr;
    if (IMergeCanvas* canvas = Canvas()) label = canvas->SetupNewMergeTimer();
    if (!label && m_MergeTimerUITemplate)
        label = engine::Instantiate(*m_MergeTimerUITemplate)->GetComponent<MergeTimerUI>();
    if (!label) {
        engine::Log::Warn("MergeManager: no countdown label for a chest; it cannot be opened");
        return;
    }
    int time = unlockTime;
    if (time == -1) {
        const MergeObjectList* list = m_MergeObjectList.Get();
        const int fallback =
            list && !list->m_MergeChestObjects.empty() ? list->m_MergeChestObjects[0].m_UnlockTime : 0;
        time = CustomChestOpenTime != 0 ? CustomChestOpenTime : fallback;
    }
    label->Init(MainCam(), static_cast<float>(time), coinAmt);
    object->SetTimerUI(label, m_TimerUIOffset, m_TimerUIRotationOffset);
}

void MergeManager::OnChestOpened(int chestLevel, int coinAmt) {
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

// ---- progress ------------------------------------------------------------------------------------

void MergeManager::UpdateProgressBar(int level) {
    if (level != GetCurrentHighestLevelNumber()) return;
    const MergeObjectList* list = m_MergeObjectList.Get();
    if (!list) return;
    IMergeCanvas* canvas = Canvas();
    const int templates = static_cast<int>(list->m_MergeObjects.size());
    auto templateOf = [&](int i) {
        return i >= 0 && i < templates ? list->m_MergeObjects[static_cast<size_t>(i)].m_MergeObject.Get()
                                       : nullptr;
    };
    int& ballLevel = m_MergePayload.currentHighestMergeLevel;
    if (level >= templates - 1) {
        if (canvas) canvas->SetMaxProgress();
        ballLevel = level + 1;
        LogMerge("ballLevel", -1, ballLevel);
        OnObjectUpgraded.Invoke(templateOf(level));
        return;
    }
    ballLevel = level + 1;
    LogMerge("ballLevel", -1, ballLevel);
    const int S = StageLength();
    if (canvas) canvas->SetProgressAmt(S == 0 ? ballLevel : ballLevel % S);
    if (ballLevel != 1) OnObjectUpgraded.Invoke(templateOf(ballLevel - 1));
    if (S >= 1 && ballLevel % S == 0 && canvas) {
        const int next = ballLevel / S + 1;
        const int icons = static_cast<int>(list->m_MergeVisualData.size());
        canvas->SetUpNextProgress(next < icons
                                      ? list->m_MergeVisualData[static_cast<size_t>(next)].m_ProgressImage
                                      : std::string());
    }
}

void MergeManager::UpdateMergeStats(bool onMerge) {
    // The stats screen shows the highest level's model at stat level (ball level - 1) / 3 + 1.
    IMergeCanvas* canvas = Canvas();
    const engine::Template* tpl = GetCurrentProgressObject();
    if (!canvas || !tpl) return;
    engine::GameObject* holder = engine::GameObject::Create("MergeStats");
    holder->SetActive(false);
    auto* stats = holder->AddComponent<MergeStats>();
    if (MergeStats::ReadFromTemplate(*tpl, *stats))
        canvas->SetUpStats(*stats, StatsScreen::StatLevel(GetCurrentHighestLevelNumber()), onMerge);
    engine::Runtime::Get().DestroyImmediate(holder);
}

void MergeManager::UpdateBuyButton() {
    IMergeCanvas* canvas = Canvas();
    if (!canvas) return;
    const int price = GetCurrentCost();
    canvas->SetBuyButtonCost(price);
    const CurrencyManager* coins = m_CurrencyManager.Get();
    const MergeArea* area = m_MergeArea.Get();
    if (coins && area && coins->GetCurrencyCount(m_UsedCurrency) >= price && area->HasFreeSpace()) {
        canvas->EnableBuyButton();
    } else {
        canvas->DisableBuyButton();
    }
}

// ---- tutorial and hint ---------------------------------------------------------------------------

void MergeManager::ShowOnBoarding() {
    if (m_MergePayload.onboardingIndex > LAST_ONBOARDING_STEP || !m_CanPlayOnboarding) return;
    m_EnableMergeHelper = false;
    IMergeCanvas* canvas = Canvas();
    switch (m_MergePayload.onboardingIndex) {
        case 0:
        case 1:
            if (canvas) canvas->TweenClickOnBuyButton();
            m_IsHelperShowing = true;
            break;
        case 2:
            m_EnableMergeHelper = true;
            m_PlayerClickTick = m_EnablerAfterSeconds;
            DoHelperCheck();
            break;
        case 3:
            if (canvas) canvas->TweenClickOnPlayButton();
            m_IsHelperShowing = true;
            break;
        default:
            break;
    }
    ++m_MergePayload.onboardingIndex;
}

void MergeManager::Update() {
    if (m_IsGameReady && !m_HasGameEnded) DoHelperCheck();
}

void MergeManager::DoHelperCheck() {
    if (!m_EnableMergeHelper || m_IsHelperShowing || m_IsPlayerTouchingScreen) return;
    m_PlayerClickTick += engine::GameTime().deltaTime;
    if (m_PlayerClickTick < m_EnablerAfterSeconds) return;
    m_PlayerClickTick = 0.f;
    const MergeArea* area = m_MergeArea.Get();
    if (!area) return;
    MergeArea::HelperObjectData pair = area->GetMergablePositions();
    if (!pair.hasMergeableItem) return;
    if (const engine::Camera* cam = MainCam()) {
        pair.PositionOne = cam->WorldToScreenPoint(pair.PositionOne);
        pair.PositionTwo = cam->WorldToScreenPoint(pair.PositionTwo);
    }
    if (IMergeCanvas* canvas = Canvas()) canvas->TweenMergeObjects(pair);
    m_IsHelperShowing = true;
}

// ---- touches -------------------------------------------------------------------------------------

void MergeManager::OnFingerDown(const engine::Finger& finger) {
    if (!m_IsGameReady || m_HasGameEnded) return;
    if (MergeArea* area = m_MergeArea.Get()) area->OnFingerDown(finger);
    m_IsPlayerTouchingScreen = true;
    m_PlayerClickTick = 0.f;
    if (m_IsHelperShowing) {
        if (IMergeCanvas* canvas = Canvas()) canvas->DisableMergeHelper();
        m_IsHelperShowing = false;
    }
}

void MergeManager::OnFingerUp(const engine::Finger& finger) {
    m_IsPlayerTouchingScreen = false;
    if (MergeArea* area = m_MergeArea.Get()) area->OnFingerUp(finger);
}

void MergeManager::OnFingerUpdate(const engine::Finger& finger) {
    if (!m_IsGameReady || m_HasGameEnded) return;
    if (MergeArea* area = m_MergeArea.Get()) area->OnFingerUpdate(finger);
}

// ---- payload -------------------------------------------------------------------------------------

void MergeManager::SavePayload() {
    if (Vexlo::Tech::DBManager* db = m_DBManager.Get()) db->SetPayload(KEY_PREFIX, m_MergePayload);
}

MergeLocationData* MergeManager::FindRecord(int cell) {
    for (MergeLocationData& record : m_MergePayload.positionData)
        if (record.index == cell) return &record;
    return nullptr;
}

void MergeManager::DeleteRecord(int cell) {
    auto& records = m_MergePayload.positionData;
    auto it = std::find_if(records.begin(), records.end(),
                           [cell](const MergeLocationData& r) { return r.index == cell; });
    if (it != records.end()) records.erase(it);
}

MergeLocationData& MergeManager::SaveCell(int cell, int level, MergeObjectType type) {
    if (MergeLocationData* existing = FindRecord(cell)) {
        existing->itemLevel = level;
        return *existing;
    }
    MergeLocationData record;
    record.index = cell;
    record.itemLevel = level;
    record.objectType = type;
    m_MergePayload.positionData.push_back(record);
    return m_MergePayload.positionData.back();
}

void MergeManager::PlayHaptic() {
    if (Vexlo::Tech::HapticManager* haptics = m_HapticManager.Get())
        haptics->PlayHaptic(Vexlo::Tech::HapticTypes::LightImpact);
}

void MergeManager::LogMerge(const char* action, int cell, int level) const {
    engine::Runtime::Get()
        .events()
        .Write("merge")
        .Str("action", action)
        .Int("cell", cell)
        .Int("level", level);
}
