#pragma once
// The treasure chest on the track: hooks pass through it; the ball touching it takes it, and a
// locked chest joins the merge board, worth more and locked longer the further the level. Each
// level number offers its chest once per app session, also when the level is replayed.
#include <any>
#include <memory>
#include <set>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/data/Assets.h"
#include "game/economy/Earnings.h"
#include "game/framework/ISessionData.h"
#include "game/framework/StorageKeys.h"
#include "game/track/IObstacle.h"

class TreasureChest : public IObstacle {
public:
    static constexpr const char* SESSION_KEY_TREASURE_HISTORY_PAYLOAD =
        Vexlo::Tech::StorageKeys::SESSION_KEY_TREASURE_HISTORY_PAYLOAD;
    static constexpr int MAX_UNLOCK_TIME = 350;

    // The level numbers whose chest was taken in this app session.
    struct HistoryPayload : Vexlo::Tech::ISessionData {
        std::set<int> TreasureHistoryLevels;
    };

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return false; }
    void OnBallHit(IBall& ball) override { Grab(ball); }
    void OnHookLatch(IBall& /*sourceBall*/) override {}

    void OnLevelLoaded(const std::any& data);
    void Grab(IBall& ball);
    static std::shared_ptr<HistoryPayload> DefaultHistoryPayload();

    // The merge board's countdown and the coins of the chest of a level number.
    static int UnlockTimeFor(int levelNumber);
    static int CoinAmountFor(int levelNumber, const Earnings& rewards);

    bool IsChestCollected() const { return m_IsChestCollected; }

    engine::Ref<engine::GameObject> m_DisplayParent;
    engine::AssetRef<Earnings> m_Earnings;

private:
    int CurrentLevelNumber() const;
    std::shared_ptr<HistoryPayload> History() const;

    bool m_IsChestCollected = false;
    engine::Subscription m_LevelLoaded;
    int m_CurrentLevelNumber = 0;
};
