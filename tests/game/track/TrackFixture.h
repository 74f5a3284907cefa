#pragma once
// Small scenes for the track tests: a runtime on the game's content, balls that record the coin
// calls, obstacles that record what reaches them, and stepping by game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "game/track/IBall.h"
#include "game/track/IObstacle.h"

namespace engine {
class GameObject;
}

// A racer ball that counts the coin calls made on it.
class FakeBall : public engine::Component, public IBall {
public:
    engine::Transform* SelfTransform() override { return transform(); }
    bool IsPlayer() const override { return player; }
    void CoinConsumeInitiate() override { ++initiated; }
    void ConsumeCoin() override { ++consumed; }
    void CollectCoin() override { ++collected; }
    bool IsAimingOrShooting() const override { return aiming; }

    bool player = true;
    bool aiming = false;
    int initiated = 0;
    int consumed = 0;
    int collected = 0;
};

// An obstacle that writes "<name>.<call>" into a shared log.
class RecordingObstacle : public IObstacle {
public:
    bool CanAIAttach() const override { return true; }
    bool ShouldAIAvoid() const override { return true; }
    engine::Transform* GetAIInteractionPoint() const override { return transform(); }
    bool CanBreakHook() const override { return true; }
    bool CanHookLatch() const override { return false; }
    bool ShouldShortenRope() const override { return true; }
    void OnBallHit(IBall&) override { Add("OnBallHit"); }
    void OnHookLatch(IBall&) override { Add("OnHookLatch"); }

    std::vector<std::string>* log = nullptr;

private:
    void Add(const char* call);
};

struct TrackTest : ::testing::Test {
    TrackTest();
    void SetUp() override;

    // An empty object at `position` in the active scene.
    engine::GameObject* Object(const std::string& name, const engine::Vec3& position = engine::Vec3(0.f));
    FakeBall* MakeBall(const engine::Vec3& position, bool player = true);
    // An object tree from a JSON template text.
    engine::GameObject* Build(const std::string& json);
    // An instance of a content template ("track/Bomb").
    engine::GameObject* Spawn(const std::string& templatePath,
                              const engine::Vec3& position = engine::Vec3(0.f));
    // The framework registry with every framework manager, as the boot scene starts it.
    void BootFramework();
    // Frames of `dt` game seconds until `seconds` have passed.
    void RunFor(float seconds, float dt = 1.f / 60);
    std::vector<std::string> Lines(const std::string& kind);

    engine::Runtime rt;
};
