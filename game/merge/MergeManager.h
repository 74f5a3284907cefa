#pragma once
// The merge board's flow: what stands on which cell, purchases, chests won in levels placed with
// their real-time countdowns, and the saved payload. Coins come from CurrencyManager. Also runs
// the merge screen before a level: shows the board, starts the level on Play. The pieces of one
// job each: MergeBoardRecords (cell records), MergePricing, MergeChestQueue, MergeOnboarding
// (tutorial and idle hint), MergeProgress (ball level, bar and stats). A scene manager of the
// game scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/data/Assets.h"
#include "game/framework/Bindings.h"
#include "game/framework/Delegate.h"
#include "game/framework/IManager.h"
#include "game/framework/StorageKeys.h"
#include "game/merge/IMergeCanvas.h"
#include "game/merge/MergeBoardRecords.h"
#include "game/merge/MergeObjectList.h"
#include "game/merge/MergeOnboarding.h"
#include "game/merge/MergePayload.h"
#include "game/merge/MergeProgress.h"

namespace engine {
class Camera;
struct Finger;
class Template;
class Transform;
}  // namespace engine
namespace Vexlo::Tech {
class DBManager;
class HapticManager;
class ParticleManager;
}  // namespace Vexlo::Tech
class CurrencyManager;
class GameLevelManager;
class MergeArea;
class MergeObject;
class MergeTimerUI;

class MergeManager : public engine::Component, public Vexlo::Tech::IManager {
public:
    static constexpr const char* KEY_PREFIX = Vexlo::Tech::StorageKeys::KEY_PREFIX_MERGE_LOCATIONS;
    static constexpr int LEVELS_WITH_PLAY_ONLY = 3;                        // levels 1..3 show only Play
    static inline const engine::Vec3 PLAY_ONLY_POSITION{0.f, 240.f, 0.f};  // from the bottom middle
    // A landscape window has little height below the race's start: Play goes under the track.
    static inline const engine::Vec3 PLAY_ONLY_POSITION_LANDSCAPE{0.f, 96.f, 0.f};

    float m_ChestSpawnDelay = 1.f;      // seconds after the board shows before won chests are placed
    float m_ChestSpawnDistance = 20.f;  // units in front of the camera a placed chest starts from

    using Payload = MergePayload;

    MergeManager();
    ~MergeManager() override;
    void Fields(engine::FieldVisitor& f) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A level has loaded: levels 1..3 show only Play, later ones the whole board and the tutorial.
    void OnGameReady();
    void OnGameEnd() { m_HasGameEnded = true; }
    // The ball level.
    int GetCurrentHighestLevelNumber() const { return m_MergePayload.currentHighestMergeLevel; }
    // The template of the highest level (level 0's while the ball level is 0).
    engine::Template* GetCurrentProgressObject() const;
    int GetCurrentCost() const;
    // Level of a bought object at ball level `ballLevel`.
    int GetBuyLevel(int ballLevel) const;
    // Queues a chest won in a level (-1 seconds: the default countdown).
    void IncrementChestCount(int timetounlock, int coinReceiveAmt);
    void SpawnChests() { CheckIfChestsSpawnable(); }
    void Show();
    void Hide(bool withoutStats);
    void HideExceptPlayButton();
    void HideCompletely();
    void PlayOnboarding();

    // Screen and board handlers (public so the screen's buttons and tests reach the same path).
    void Buy();
    // Buy pressed while it is off: says so when the coins are short.
    void BuyRefused();
    void PlayClicked();
    void OnObjectMerged(int itemLevel, int position, int removedPosition);
    void OnObjectMoved(int previousPosition, int newPosition);
    void OnObjectDeleted(int cell);
    void OnChestOpened(int chestLevel, int coinAmt);
    void UpdateBuyButton();

    // Finger events, routed to the board.
    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);
    void OnFingerUpdate(const engine::Finger& finger);

    // The merge screen, when it is not set in the scene.
    void SetMergeCanvas(IMergeCanvas* canvas);

    const Payload& payload() const { return m_MergePayload; }
    MergeArea* mergeArea() const { return m_MergeArea.Get(); }
    bool isHelperShowing() const { return m_Onboarding.helperShowing(); }
    bool enableMergeHelper() const { return m_Onboarding.enableHelper; }

    int CustomChestOpenTime = 0;
    int CustomChestCoinReceiveAmount = 0;

    // A new ball level was reached; the template of the level just created.
    Vexlo::Tech::Delegate<engine::Template*> OnObjectUpgraded;
    // Play was pressed (the argument is always null).
    Vexlo::Tech::Delegate<engine::Object*> OnPlayClicked;

private:
    void LoadBoard();
    void SetupScreen();
    MergeObject* SetupNewMergeObject(int level, MergeObjectType type);
    void ApplyTimerUI(MergeObject* object, int unlockTime, int coinAmt);
    void CheckIfChestsSpawnable();
    void UpdateProgressBar(int level);
    void ShowOnBoarding();
    MergeOnboarding::View OnboardingView() const;
    MergeProgress Progress();
    MergeBoardRecords Records() { return MergeBoardRecords(m_MergePayload.positionData); }
    void SavePayload();
    void PlayHaptic();
    IMergeCanvas* Canvas() const;
    engine::Camera* MainCam() const;
    void Subscribe();
    void Unsubscribe();
    void OnCurrencyUpdated(Vexlo::Tech::Bindings::Currency currency);
    void OnHoldingObject();
    void OnReleasedObject();
    void OnCanvasScreenFreed();

    // Editor-set.
    engine::Ref<MergeArea> m_MergeArea;
    engine::Ref<IMergeCanvas> m_MergeCanvas;
    engine::Ref<engine::GameObject> m_StatsCanvas;
    engine::AssetRef<MergeObjectList> m_MergeObjectList;
    Vexlo::Tech::Bindings::Currency m_UsedCurrency = Vexlo::Tech::Bindings::Currency::Coin;
    float m_ObjectMoveSmoothenAmt = 0.05f;
    bool m_RandomSpawnPositions = false;
    engine::Vec3 m_MergeObjectRotationOffset{0.f};
    float m_MergeObjectScale = 1.f;
    float m_MinorImageSize = 0.f;
    float m_MajorImageSize = 0.f;
    float m_MajorImageForegroundSizeReduction = 0.f;
    float m_MajorImagePositionOffset = 0.f;
    engine::Vec3 m_TimerUIOffset{0.f};
    engine::Vec3 m_TimerUIRotationOffset{0.f};
    engine::Ref<engine::GameObject> m_PlayButton;
    // Countdown label used when the screen offers none.
    engine::AssetRef<engine::Template> m_MergeTimerUITemplate;

    // Working state.
    Payload m_MergePayload;
    engine::Ref<engine::Camera> m_MainCam;
    engine::Ref<engine::Transform> m_MergeAreaTransform;
    MergeOnboarding m_Onboarding;  // its two settings are editor-set
    bool m_IsGameReady = false;
    bool m_HasGameEnded = false;
    bool m_Subscribed = false;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Ref<Vexlo::Tech::DBManager> m_DBManager;
    engine::Ref<GameLevelManager> m_GameLevelManager;
    engine::Ref<CurrencyManager> m_CurrencyManager;
    engine::Ref<Vexlo::Tech::HapticManager> m_HapticManager;
    engine::Ref<Vexlo::Tech::ParticleManager> m_ParticleManager;
};
