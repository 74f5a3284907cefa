/*
 * Serves spills and counter flights from fixed pools, in which an item's active flag is the only
 * record of whether it is in use. Start maps each currency to its configuration and fills the
 * pools; a request looks up the configuration, then a coroutine takes inactive items one at a time
 * and activates them. Spilled items are freed by the callback given to CoinTraversal, counter
 * items by CurrencyItem itself. Since routines share the pools, each item is looked up only when
 * it is needed.
 */
#include "game/track/CurrencyMover.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/track/CoinTraversal.h"
#include "game/track/CurrencyItem.h"

ENGINE_COMPONENT(CurrencyMover)

using Vexlo::Tech::Bindings;

namespace {
std::string TrackCurrencyName(Bindings::Currency currency) {
    const std::string* n = engine::EnumName(currency);
    // A value without a registered name is shown as its number, so the error message still
    // identifies it.
    return n ? *n : std::to_string(static_cast<int>(currency));
}
}  // namespace

void CurrencyMover::Config::Fields(engine::FieldVisitor& f) {
    f("Currency", Currency);
    f("CurrencyTemplate", CurrencyTemplate);
    f("UIPanelImage", UIPanelImage);
}

void CurrencyMover::Fields(engine::FieldVisitor& f) {
    f("m_Configs", m_Configs);
    f("m_PoolParent", m_PoolParent);
    f("waitTime", waitTime);
    f("m_SpillInterval", m_SpillInterval, 0.f, 1e6f);
    f("m_SpillFollowDelay", m_SpillFollowDelay, 0.f, 1e6f);
}

void CurrencyMover::Start() {
    // FindConfig may already have built the pools before the engine calls Start; a second pass
    // would instantiate every item again.
    if (m_PoolsBuilt) return;
    m_PoolsBuilt = true;
    m_CurrencyToConfigDict.clear();
    for (size_t i = 0; i < m_Configs.size(); ++i) {
        // Stores an index into m_Configs. If a currency is listed twice, the later entry is the
        // one lookups find.
        m_CurrencyToConfigDict[m_Configs[i].Currency] = i;
        CreatePool(m_Configs[i].Currency);
    }
}

CurrencyMover::Config* CurrencyMover::FindConfig(Bindings::Currency currency) {
    // Lets other components ask for items before this component's own Start has run.
    if (!m_PoolsBuilt) Start();
    const auto it = m_CurrencyToConfigDict.find(currency);
    if (it == m_CurrencyToConfigDict.end()) {
        engine::Log::Error("CurrencyMover on ", name(), ": no configuration for currency ",
                           TrackCurrencyName(currency));
        return nullptr;
    }
    // The pointer leads into m_Configs, so it holds only as long as that vector is not resized.
    return &m_Configs[it->second];
}

std::shared_ptr<engine::Template> CurrencyMover::GetCurrencyTemplateToBeSpawned(Bindings::Currency currency) {
    Config* config = FindConfig(currency);
    return config ? config->CurrencyTemplate.shared() : nullptr;
}

void CurrencyMover::CreatePool(Bindings::Currency currency) {
    const auto it = m_CurrencyToConfigDict.find(currency);
    if (it == m_CurrencyToConfigDict.end()) return;
    Config& config = m_Configs[it->second];
    const engine::Template* t = config.CurrencyTemplate.Get();
    if (!t) {
        engine::Log::Error("CurrencyMover on ", name(), ": currency ", TrackCurrencyName(currency),
                           " has no CurrencyTemplate");
        return;
    }
    engine::Transform* parent = m_PoolParent.Get() ? m_PoolParent.Get() : transform();
    config.PoolList.clear();
    config.PoolList.reserve(POOL_SIZE);
    for (int i = 0; i < POOL_SIZE; ++i) {
        engine::GameObject* item =
            engine::Instantiate(*t, parent->position(), engine::QuatIdentity(), parent);
        // Inactive is what marks an item as free, so each one must be switched off before it can
        // be handed out.
        item->SetActive(false);
        config.PoolList.push_back(item);
    }
}

engine::GameObject* CurrencyMover::GetObjectFromPool(Bindings::Currency currency) {
    m_CurrentCurrencyConfig = FindConfig(currency);
    if (!m_CurrentCurrencyConfig) return nullptr;
    // Finding an item does not reserve it. The caller has to activate it before the next lookup,
    // or the same item is returned again.
    for (const engine::Ref<engine::GameObject>& item : m_CurrentCurrencyConfig->PoolList)
        if (engine::GameObject* go = item.Get(); go && !go->activeSelf()) return go;
    return nullptr;
}

void CurrencyMover::SpawnCoinsAt(Bindings::Currency currency, const engine::Vec3& startingTarget, int count) {
    // The lookup here reports an unknown currency once and keeps the coroutine from starting.
    if (count <= 0 || !FindConfig(currency)) return;
    StartCoroutine(SpawnRoutine(currency, startingTarget, count));
}

void CurrencyMover::MoveObjectToCanvas(Bindings::Currency currency, const engine::Vec3& startingTarget,
                                       int count) {
    if (count <= 0 || !FindConfig(currency)) return;
    StartCoroutine(CanvasRoutine(currency, startingTarget, count));
}

// The position is taken by value because the coroutine outlives the call, and a reference to the
// caller's vector could dangle after the first wait.
engine::Routine CurrencyMover::SpawnRoutine(Bindings::Currency currency, engine::Vec3 startingTarget,
                                            int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = GetObjectFromPool(currency);
        if (!go) co_return;  // every item is in flight: the rest of the spill is dropped
        // Placed before activation, so the item does not show up for a moment where its last
        // flight ended.
        go->transform()->SetPosition(startingTarget);
        go->SetActive(true);
        CurrencyItem* item = go->GetComponent<CurrencyItem>();
        if (item) item->AddRandomForce();
        if (CoinTraversal* flight = go->GetComponent<CoinTraversal>()) {
            engine::Ref<CurrencyItem> pooled(item);
            engine::Ref<engine::GameObject> owner(go);
            // The ball counts the coin during this call, at the kick, not when the follow delay
            // ends. The callback holds refs and checks them, since it runs long after this step
            // and the item may be gone by then.
            flight->StartLerpingAfter(
                m_SpillFollowDelay,
                [pooled, owner] {
                    if (CurrencyItem* it = pooled.Get()) {
                        it->ReturnToPool();
                    } else if (engine::GameObject* g = owner.Get()) {
                        g->SetActive(false);
                    }
                },
                false);
        }
        // With the defaults, three coins are kicked at about 0, 0.1 and 0.2 seconds and start
        // homing at about 0.9, 1.0 and 1.1.
        co_await engine::WaitForSeconds(m_SpillInterval);
    }
}

engine::Routine CurrencyMover::CanvasRoutine(Bindings::Currency currency, engine::Vec3 startingTarget,
                                             int count) {
    Config* config = FindConfig(currency);
    engine::Transform* icon = config ? config->UIPanelImage.Get() : nullptr;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = GetObjectFromPool(currency);
        if (!go) co_return;
        go->transform()->SetPosition(startingTarget);
        if (CurrencyItem* item = go->GetComponent<CurrencyItem>())
            item->SetupCurrencyToCanvas(startingTarget, icon);
        go->SetActive(true);
        // Pauses after indices 0, 3, 6 and so on: the first item leaves alone, and the rest follow
        // in groups of three.
        if (i % 3 == 0) co_await engine::WaitForSeconds(waitTime);
    }
    co_await engine::NextFrame();
}
