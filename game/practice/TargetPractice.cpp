/*
 * Plays the full hit sequence of a breakable target from OnBallHit: collider off, display swapped
 * for a shattered copy, rope dropped, goal raised, then coins and words. The collider's enabled
 * state doubles as the "already hit" mark. CalculateCoinAmount() fills the labels and also starts
 * the coin burst, and GiveRewards() then shows the labels and plays the effect.
 */
#include "game/practice/TargetPractice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/ball/Ball.h"
#include "game/practice/PracticeGoals.h"
#include "game/track/HoopBase.h"

ENGINE_COMPONENT(TargetPractice)

void TargetPractice::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_Collider", m_Collider);
    f("m_Display", m_Display);
    f("m_FracturedTargetTemplate", m_FracturedTargetTemplate);
    f("m_TextsHolder", m_TextsHolder);
    f("m_VFX", m_VFX);
    f("m_CoinCountText", m_CoinCountText);
    f("m_RewardsText", m_RewardsText);
    f("m_CoinTemplate", m_CoinTemplate);
    f("CoinsToProvide", CoinsToProvide);
    f("m_Appreciations", m_Appreciations);
    f("m_FracturedLifetime", m_FracturedLifetime, 0.f, 1e6f);
    f("m_CoinBurst", m_CoinBurst);
    f("m_TextsPopSeconds", m_TextsPopSeconds, 0.f, 1e6f);
    f("m_TextsSeconds", m_TextsSeconds, 0.f, 1e6f);
}

void TargetPractice::OnBallHit(IBall& ball) {
    // Two contacts in one physics step both arrive before the collider is off: take the first.
    engine::Collider* c = m_Collider.Get();
    if (c && !c->enabled()) return;
    if (c) c->SetEnabled(false);
    if (engine::GameObject* display = m_Display.Get()) display->SetActive(false);
    // The copy takes the target's world pose and has its removal scheduled as it is created, after
    // 5 seconds by default. Without a template the target just disappears.
    if (const engine::Template* shattered = m_FracturedTargetTemplate.Get())
        engine::Destroy(engine::Instantiate(*shattered, transform()->position(), transform()->rotation()),
                        m_FracturedLifetime);
    ball.HookHitHookBreakLayer();
    OnGoalComplete();
    // Has to come before GiveRewards(), which makes the labels visible, so that they never appear
    // with old text.
    CalculateCoinAmount(ball);
    GiveRewards();
}

void TargetPractice::OnGoalComplete() {
    PracticeGoals::Raise(*this);
}

void TargetPractice::CalculateCoinAmount(IBall& /*ball*/) {
    // An empty list is skipped: the label keeps its text and no index is drawn from an empty
    // range.
    if (engine::TextMesh* reward = m_RewardsText.Get(); reward && !m_Appreciations.empty())
        reward->text = m_Appreciations[static_cast<size_t>(
            engine::Runtime::Get().random().Range(0, static_cast<int>(m_Appreciations.size())))];
    if (engine::TextMesh* count = m_CoinCountText.Get()) count->text = "+" + std::to_string(CoinsToProvide);
    SpawnCoins();
}

void TargetPractice::SpawnCoins() {
    // The hoop's burst: each coin counts for the level as its flight starts, nothing more is paid.
    if (CoinsToProvide > 0 && m_CoinTemplate.Get())
        StartCoroutine(m_CoinBurst.Spill(m_CoinTemplate, transform()->position(), CoinsToProvide));
}

void TargetPractice::GiveRewards() {
    if (engine::GameObject* texts = m_TextsHolder.Get()) {
        engine::Transform* t = texts->transform();
        // Stops a pop still running on these words and also the pending hide, which is tied to the
        // same target by SetTarget(t) below. Otherwise an old hide could switch off newly shown
        // words.
        engine::Tweens::KillTarget(t);
        // Shrunk to zero before activation, so the words do not flash at full size before the pop.
        t->SetLocalScale(engine::Vec3(0.f));
        texts->SetActive(true);
        // OutBack overshoots full size slightly and then settles at 1.
        engine::Tweens::Scale(t, 1.f, m_TextsPopSeconds).SetEase(engine::Ease::OutBack);
        const engine::Ref<engine::GameObject> holder(texts);
        // The delay runs from now and includes the pop: with the defaults, 0.1 s of growth and 0.9
        // s at full size. The lambda holds a Ref, not a raw pointer, because the words may be
        // destroyed before it fires.
        engine::Tweens::DelayedCall(m_TextsSeconds, [holder] {
            if (engine::GameObject* go = holder.Get()) go->SetActive(false);
        }).SetTarget(t);
    }
    if (engine::ParticleSystem* vfx = m_VFX.Get()) vfx->Play();
}
