/*
 * Splits a coin total among flying icons and credits each share when its icon lands. PickCoins
 * pays the indivisible rest at once, adds the icons' shares to m_PendingCoins and starts
 * SpawnIcons; each icon then passes through LaunchIcon and FlyToTarget to Credit. Overlapping
 * bursts share the one pending sum, so every icon carries its own share as an argument. Credit
 * never pays more than is pending, which keeps an icon landing after an early payout from paying
 * again.
 */
#include "game/economy/CoinCollectEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyManager.h"
#include "game/framework/VexloSDK.h"
#include "game/presentation/HapticManager.h"

using Vexlo::Tech::Bindings;
using Vexlo::Tech::HapticTypes;

ENGINE_COMPONENT(CoinCollectEffect)

void CoinCollectEffect::Fields(engine::FieldVisitor& f) {
    f("m_CoinIconTemplate", m_CoinIconTemplate);
    f("m_SourceTarget", m_SourceTarget);
    f("m_EffectXRange", m_EffectXRange);
    f("m_EffectYRange", m_EffectYRange);
    f("m_DispurseTweenMinMaxTime", m_DispurseTweenMinMaxTime);
    f("m_ReachTargetTweenMinMaxTime", m_ReachTargetTweenMinMaxTime);
    f("m_SpawnDelaySeconds", m_SpawnDelaySeconds, 0.f, 1e6f);
}

CoinCollectEffect::Split CoinCollectEffect::SplitFor(int totalCoins) {
    Split s;
    // 1000 coins give 33 icons of 30 and a remainder of 10. 50 coins are raised from 1 icon to 4,
    // with 12 each and 2 left; 3000 are cut from 100 icons to 40, with 75 each. The minimum also
    // keeps the divisions below from dividing by zero.
    s.Icons = std::max(std::min(totalCoins / COINS_PER_ICON, MAX_ICONS), MIN_ICONS);
    s.PerIcon = totalCoins / s.Icons;
    s.Remainder = totalCoins % s.Icons;
    return s;
}

void CoinCollectEffect::PickCoins(int totalCoins) {
    auto* sdk = Vexlo::Tech::VexloSDK::Existing();
    if (!m_HapticManager && sdk) m_HapticManager = sdk->GetManager<Vexlo::Tech::HapticManager>();
    if (!m_CurrencyManager && sdk) m_CurrencyManager = sdk->GetManager<CurrencyManager>();
    CurrencyManager* currency = m_CurrencyManager.Get();
    // Read again for every burst, so the icons head for the counter that the manager names now.
    m_TargetUI = currency ? currency->CoinsUITransform() : nullptr;

    const Split split = SplitFor(totalCoins);
    m_CoinsToBeCollected = split.Icons;
    m_CoinRecieveAmtPerCoin = split.PerIcon;
    // Added rather than assigned, because an earlier burst may still be in the air. It must happen
    // before the icons land, as Credit pays only what is pending.
    m_PendingCoins += split.Icons * split.PerIcon;
    if (split.Remainder != 0 && currency)
        currency->IncrementCurrencyCountBy(Bindings::Currency::Coin, split.Remainder);
    if (auto* haptics = m_HapticManager.Get()) haptics->PlayHaptic(HapticTypes::HeavyImpact);
    StartCoroutine(SpawnIcons(split.Icons, split.PerIcon));
}

engine::Routine CoinCollectEffect::SpawnIcons(int count, int perIcon) {
    // One wait precedes the whole burst; the loop below then launches the icons without pausing
    // between them.
    co_await engine::WaitForSeconds(m_SpawnDelaySeconds);
    if (!m_CoinIconTemplate) {
        // Without icons to fly, the burst still pays what it promised.
        Credit(count * perIcon);
        co_return;
    }
    for (int i = 0; i < count; ++i)
        LaunchIcon(engine::Instantiate(*m_CoinIconTemplate, m_SourceTarget.Get()), perIcon);
}

void CoinCollectEffect::LaunchIcon(engine::GameObject* icon, int perIcon) {
    // The share of an icon that was not created stays pending until CreditPending pays it.
    if (!icon) return;
    engine::Random& rng = engine::Runtime::Get().random();
    // The random sign mirrors the range: 100 to 300 becomes either that or -300 to -100, so no
    // icon ends near the middle on this axis.
    const float dx = rng.Range(m_EffectXRange.x, m_EffectXRange.y) * (rng.Range(0, 2) == 0 ? -1.f : 1.f);
    const float dy = rng.Range(m_EffectYRange.x, m_EffectYRange.y) * (rng.Range(0, 2) == 0 ? -1.f : 1.f);
    const float tx = rng.Range(m_DispurseTweenMinMaxTime.x, m_DispurseTweenMinMaxTime.y);
    const float ty = rng.Range(m_DispurseTweenMinMaxTime.x, m_DispurseTweenMinMaxTime.y);
    engine::RectTransform* rect = icon->GetComponent<engine::RectTransform>();
    if (!rect) {
        // An icon without a RectTransform cannot scatter but still flies, so its share gets
        // credited.
        FlyToTarget(icon, perIcon);
        return;
    }
    // Two tweens move the icon at once, one per axis. Each setter reads the other coordinate back
    // and leaves it unchanged, so neither undoes the other's progress.
    engine::Ref<engine::RectTransform> r(rect);
    engine::Tweens::To([r] { return r.Get() ? r.Get()->anchoredPosition().x : 0.f; },
                       [r](float x) {
                           if (auto* rt = r.Get()) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
                       },
                       dx, tx)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(icon);
    engine::Ref<engine::GameObject> ref(icon);
    engine::Ref<CoinCollectEffect> self(this);
    engine::Tweens::To([r] { return r.Get() ? r.Get()->anchoredPosition().y : 0.f; },
                       [r](float y) {
                           if (auto* rt = r.Get()) rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
                       },
                       dy, ty)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(icon)
        .OnComplete([self, ref, perIcon] {
            // The flight starts when the y tween completes, and only if both the effect and the
            // icon still exist.
            if (self.Get() && ref.Get()) self.Get()->FlyToTarget(ref.Get(), perIcon);
        });
}

void CoinCollectEffect::FlyToTarget(engine::GameObject* icon, int perIcon) {
    engine::Random& rng = engine::Runtime::Get().random();
    const float duration = rng.Range(m_ReachTargetTweenMinMaxTime.x, m_ReachTargetTweenMinMaxTime.y);
    engine::Transform* target = m_TargetUI.Get();
    // Without a counter the icon flies to where it already is; the tween still completes, and that
    // is what credits the share.
    const engine::Vec3 end = target ? target->position() : icon->transform()->position();
    engine::Ref<engine::GameObject> ref(icon);
    engine::Ref<CoinCollectEffect> self(this);
    // Held by its own Ref, so the landing haptic does not depend on the effect still being there.
    engine::Ref<Vexlo::Tech::HapticManager> haptics = m_HapticManager;
    engine::Tweens::Move(icon->transform(), end, duration)
        .SetEase(engine::Ease::InBack)
        .SetTarget(icon)
        .OnComplete([ref, self, haptics, perIcon] {
            // An effect that went away has already credited what was in the air.
            if (CoinCollectEffect* effect = self.Get()) effect->Credit(perIcon);
            if (auto* h = haptics.Get()) h->PlayHaptic(HapticTypes::LightImpact);
            if (engine::GameObject* go = ref.Get()) engine::Destroy(go);
        });
}

void CoinCollectEffect::Credit(int coins) {
    // If 300 pending coins were paid when the effect was disabled, an icon landing later with 75
    // finds 0 pending and adds nothing.
    coins = std::min(coins, m_PendingCoins);
    if (coins <= 0) return;
    // Lowered before the manager is called, so anything reading pendingCoins during the credit
    // sees these coins as paid.
    m_PendingCoins -= coins;
    if (CurrencyManager* currency = m_CurrencyManager.Get())
        currency->IncrementCurrencyCountBy(Bindings::Currency::Coin, coins);
}
