#pragma once
// Pools of currency items, one per currency, created once at start: spills that kick items out at
// a point and fly them to the player's ball (each counted when its flight begins), and flights of
// items into the currency's counter icon. Several spills and flights may run at once and share a
// pool; an exhausted pool ends them early.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/framework/Bindings.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

class CurrencyMover : public engine::Component {
public:
    static constexpr int POOL_SIZE = 50;
    float m_SpillInterval = 0.1f;  // seconds between two spilled coins
    float m_SpillFollowDelay = 0.9f;  // seconds from a coin's spill to its flight to the counter
    struct Config {
        Vexlo::Tech::Bindings::Currency Currency = Vexlo::Tech::Bindings::Currency::Coin;
        engine::AssetRef<engine::Template> CurrencyTemplate;
        std::vector<engine::Ref<engine::GameObject>> PoolList;
        engine::Ref<engine::Transform> UIPanelImage;
        void Fields(engine::FieldVisitor& f);
    };

    void Fields(engine::FieldVisitor& f) override;
    void Start() override;

    // Spills `count` pooled items at `startingTarget`, m_SpillInterval apart; each flies to the
    // player's ball m_SpillFollowDelay after its kick and then returns to the pool.
    void SpawnCoinsAt(Vexlo::Tech::Bindings::Currency currency, const engine::Vec3& startingTarget,
                      int count);
    // Pops `count` pooled items out at `startingTarget` and flies them into the counter icon.
    void MoveObjectToCanvas(Vexlo::Tech::Bindings::Currency currency, const engine::Vec3& startingTarget,
                            int count);

    std::shared_ptr<engine::Template> GetCurrencyTemplateToBeSpawned(
        Vexlo::Tech::Bindings::Currency currency);
    // The first inactive item of the currency's pool, or null when all are in use.
    engine::GameObject* GetObjectFromPool(Vexlo::Tech::Bindings::Currency currency);
    void CreatePool(Vexlo::Tech::Bindings::Currency currency);

    std::vector<Config> m_Configs;
    engine::Ref<engine::Transform> m_PoolParent;
    // Pause after every third item of a flight to the counter.
    float waitTime = 0.01f;

private:
    // The configuration of `currency`; reports and answers null when there is none.
    Config* FindConfig(Vexlo::Tech::Bindings::Currency currency);
    engine::Routine SpawnRoutine(Vexlo::Tech::Bindings::Currency currency, engine::Vec3 startingTarget,
                                 int count);
    engine::Routine CanvasRoutine(Vexlo::Tech::Bindings::Currency currency, engine::Vec3 startingTarget,
                                  int count);

    std::map<Vexlo::Tech::Bindings::Currency, size_t> m_CurrencyToConfigDict;
    Config* m_CurrentCurrencyConfig = nullptr;
    bool m_PoolsBuilt = false;
};
