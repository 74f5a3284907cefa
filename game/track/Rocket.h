#pragma once
// A rocket on the track, bobbing under its "try me" label. A hook that latches on it starts the
// climb; when the player's ball fired that hook it rides along and, two seconds later, the game
// scene reloads into a space visit. Each main level offers its rocket once per app session.
#include <any>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"
#include "game/framework/ISessionData.h"
#include "game/track/IObstacle.h"

class Rocket : public IObstacle {
public:
    static constexpr const char* SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL =
        "SESSION_KEY_SHOUlD_LOAD_ROCKET_LEVEL";
    static constexpr const char* SESSION_KEY_IS_EXITING_ROCKET_LEVEL = "SESSION_KEY_IS_EXITING_ROCKET_LEVEL";
    static constexpr const char* SESSION_KEY_ROCKET_LEVEL_PAYLOAD = "SESSION_KEY_ROCKET_LEVEL_PAYLOAD";
    static constexpr const char* SESSION_KEY_ROCKET_HISTORY_PAYLOAD = "SESSION_KEY_ROCKET_HISTORY_PAYLOAD";

    float m_BobHeight = 0.5f;  // how high the rocket bobs under its label (units)
    float m_BobSeconds = 1.f;  // seconds of one bob up
    float m_TopSpeed = 50.f;     // units per second
    float m_Acceleration = 50.f;  // units per second per second
    float m_DecideVisitAfter = 1.f;  // seconds of the ride before the visit is decided
    float m_LoadVisitAfter = 2.f;  // seconds of the ride before the visit loads
    // Where the ball was when the visit was decided.
    struct Payload : Vexlo::Tech::ISessionData {
        engine::Vec3 BallPos{0.f};
    };
    // Main level numbers whose rocket was used this app session.
    struct HistoryPayload : Vexlo::Tech::ISessionData {
        std::set<int> RocketHistoryLevels;
    };

    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return false; }
    bool CanHookLatch() const override { return true; }
    void OnBallHit(IBall& /*ball*/) override {}
    void OnHookLatch(IBall& sourceBall) override;

    void OnLevelLoaded(const std::any& data);
    void StartRocket();
    void LoadRocketLevel(IBall& ball);
    static std::shared_ptr<HistoryPayload> DefaultHistoryPayload();

    bool IsFlying() const { return m_ShouldMove; }
    float Speed() const { return m_Speed; }

    engine::Ref<engine::GameObject> m_TryMeText;
    float m_Speed = 0.f;

private:
    void StoreVisit(const engine::Vec3& ballPosition);
    void Log(const char* action) const;

    engine::Tween m_MoveTween;
    int m_CurrentLevelNumber = 0;
    std::shared_ptr<HistoryPayload> m_CurrentHistoryPayload;
    bool m_ShouldMove = false;
    engine::Subscription m_LevelLoaded;
};
