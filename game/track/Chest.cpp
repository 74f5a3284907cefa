/*
 * Turns a hook's pull on a hinged lid into a spill of coins. The work is split over two events:
 * OnHookLatch frees the lid and remembers the ball, then OnTriggerEnter pays out when the lid's
 * opener arrives. Three flags keep the order: IsChestAvailable admits one latch, m_CheckForCoins
 * arms the trigger, and m_HasGivenCoins closes the chest for good. The coin count is drawn once in
 * Start and shared by the label, the reward text and the spill.
 */
#include "game/track/Chest.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/HapticManager.h"
#include "game/track/CoinTraversal.h"
#include "game/track/ContentCheck.h"
#include "game/track/ObstacleLog.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(Chest)

void Chest::Fields(engine::FieldVisitor& f) {
    IObstacle::Fields(f);
    f("m_TextsHolder", m_TextsHolder);
    f("m_VFX", m_VFX);
    f("m_CoinCountText", m_CoinCountText);
    f("m_AIInteractionPoint", m_AIInteractionPoint);
    f("m_HingeRB", m_HingeRB);
    f("m_AIHelperAttached", m_AIHelperAttached);
    f("m_CoinMinMax", m_CoinMinMax);
    f("m_CoinBodyTemplate", m_CoinBodyTemplate);
    f("m_SpawnPoint", m_SpawnPoint);
    f("m_DisplayText", m_DisplayText);
    // A chest whose maximum is below 1 can only truncate to zero coins, so it may go without spawn
    // points.
    ContentCheck::Require(f, "m_SpawnPoint", !m_SpawnPoint.empty() || m_CoinMinMax.y < 1.f,
                          "at least one spawn point for a chest that holds coins");
    f("m_TextPopSeconds", m_TextPopSeconds, 0.f, 1e6f);
    f("m_TextShowSeconds", m_TextShowSeconds, 0.f, 1e6f);
    f("m_CoinGrowSeconds", m_CoinGrowSeconds, 0.f, 1e6f);
    f("m_CoinStartScale", m_CoinStartScale, 0.f, 1e6f);
    f("m_CoinTorque", m_CoinTorque, 0.f, 1e6f);
    f("m_CoinSideForce", m_CoinSideForce, 0.f, 1e6f);
    f("m_CoinUpForce", m_CoinUpForce, 0.f, 1e6f);
    f("m_CoinFlyDelay", m_CoinFlyDelay, 0.f, 1e6f);
    f("m_CoinFlyStagger", m_CoinFlyStagger, 0.f, 1e6f);
}

// With the default range of 3 to 6, a draw of 5.7 gives 5 coins.
void Chest::Start() {
    // Truncated toward zero: the top of the range is drawn only when the real number hits it.
    m_CoinsSelected = static_cast<int>(engine::Runtime::Get().random().Range(m_CoinMinMax.x, m_CoinMinMax.y));
    if (engine::TextMesh* label = m_DisplayText.Get()) label->text = std::to_string(m_CoinsSelected);
}

// Only the first latch counts, so a second ball cannot take over the coins. Leaving kinematic mode
// lets physics swing the lid; nothing is paid out yet.
void Chest::OnHookLatch(IBall& sourceBall) {
    if (!IsChestAvailable) return;
    if (engine::Rigidbody* lid = m_HingeRB.Get()) lid->SetIsKinematic(false);
    m_CheckForCoins = true;
    m_SourceBall.Reset(&sourceBall);
    MarkChestUsed();
}

// Called on its own, this also keeps later hooks from arming the chest, since OnHookLatch tests
// the flag first.
void Chest::MarkChestUsed() {
    IsChestAvailable = false;
    if (engine::GameObject* helper = m_AIHelperAttached.Get()) helper->SetActive(false);
}

void Chest::OnTriggerEnter(engine::Collider& other) {
    // An opener touching the trigger before any latch is ignored, as is one that swings back in
    // after the payout.
    if (!other.gameObject()->CompareTag("ChestOpener") || m_HasGivenCoins || !m_CheckForCoins) return;
    m_CheckForCoins = false;
    m_HasGivenCoins = true;
    // The ball may be gone by the time the lid arrives, so it is tested here; the coins spill
    // either way.
    IBall* ball = m_SourceBall.Get();
    if (ball && ball->IsPlayer())
        if (auto* haptics = TrackServices::Haptics())
            haptics->PlayHaptic(Vexlo::Tech::HapticTypes::MediumImpact);
    GiveRewards();
}

void Chest::GiveRewards() {
    SpillCoins();
    ObstacleLog::Write(*gameObject(), "spill");
    if (engine::TextMesh* count = m_CoinCountText.Get()) count->text = "+" + std::to_string(m_CoinsSelected);
    if (engine::GameObject* texts = m_TextsHolder.Get()) {
        // Scaled to zero before being shown, so the words never appear at full size ahead of the
        // pop.
        texts->transform()->SetLocalScale(engine::Vec3(0.f));
        texts->SetActive(true);
        engine::Tweens::Scale(texts->transform(), 1.f, m_TextPopSeconds).SetEase(engine::Ease::OutBack);
    }
    if (engine::ParticleSystem* vfx = m_VFX.Get()) vfx->Play();
    // The wait starts together with the pop, so with the defaults of 0.1 and 1 second the words
    // stand at full size for about 0.9 seconds.
    StartCoroutine(HideTextsLater());
}

engine::Routine Chest::HideTextsLater() {
    co_await engine::WaitForSeconds{m_TextShowSeconds};
    // The holder is looked up again after the wait because it may have been destroyed meanwhile.
    if (engine::GameObject* texts = m_TextsHolder.Get()) texts->SetActive(false);
}

void Chest::SpillCoins() {
    const engine::Template* coinTemplate = m_CoinBodyTemplate.Get();
    // An empty spawn list must stop here, since the loop would otherwise index into it.
    if (!coinTemplate || m_SpawnPoint.empty()) return;
    engine::Random& rng = engine::Runtime::Get().random();
    // With the default timings coin 0 sets off after 1 second and coin 3 after 1.3, so they leave
    // one by one although all spawn in the same frame.
    for (int i = 0; i < m_CoinsSelected; ++i) {
        const engine::Transform* spawn =
            m_SpawnPoint[rng.Range(0, static_cast<int>(m_SpawnPoint.size()))].Get();
        // An empty entry in the spawn list falls back to the chest's own position.
        const engine::Vec3 at = spawn ? spawn->position() : transform()->position();
        engine::GameObject* coin = engine::Instantiate(*coinTemplate, at, engine::QuatIdentity());
        coin->transform()->SetLocalScale(engine::Vec3(m_CoinStartScale));
        engine::Tweens::Scale(coin->transform(), 1.f, m_CoinGrowSeconds).SetEase(engine::Ease::OutBack);
        if (auto* body = coin->GetComponent<engine::Rigidbody>()) {
            body->SetIsKinematic(false);
            // Only coins with a rigidbody are recorded, so this list can be shorter than the coin
            // count.
            m_SpawnedCoins.emplace_back(body);
            body->AddTorque(engine::Vec3(1.f) * m_CoinTorque, engine::ForceMode::Impulse);
            const float r1 = rng.Range(-1.f, 1.f);
            // This range is never positive, so with the default side force of 200 the z kick lies
            // between -300 and 0 while x spans -200 to 200: coins are thrown toward negative z.
            const float r2 = rng.Range(-1.5f, 0.f);
            body->AddForce(engine::Vec3(r1 * m_CoinSideForce, m_CoinUpForce, r2 * m_CoinSideForce),
                           engine::ForceMode::Impulse);
        }
        // Coins flying to an AI ball count for nobody.
        if (auto* flight = coin->GetComponent<CoinTraversal>())
            if (IBall* ball = m_SourceBall.Get())
                flight->StartLerpingAfterWithTaget(m_CoinFlyDelay + m_CoinFlyStagger * i, *ball, true);
    }
}
