/*
 * Pays a fixed, displayed number of coins, whatever the ball's distance from the centre. Init
 * prepares the ring's size and the board; the first ball then sets the texts, starts its coins,
 * sets off the shared effects and uses the hoop up.
 */
#include "game/track/HoopV2.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "game/track/IBall.h"
#include "game/track/TrackServices.h"

ENGINE_COMPONENT(HoopV2)

void HoopV2::Fields(engine::FieldVisitor& f) {
    HoopBase::Fields(f);
    f("m_CoinCountText", m_CoinCountText);
    f("m_RewardsText", m_RewardsText);
    f("m_BoardCoinTM", m_BoardCoinTM);
    f("CoinsToProvide", CoinsToProvide);
    f("HoopScaleMultiplier", HoopScaleMultiplier);
    f("m_Appreciations", m_Appreciations);
}

void HoopV2::Init() {
    if (engine::GameObject* ring = m_HoopRenderer.Get()) {
        engine::Transform* t = ring->transform();
        // Multiplies the current scale, so a second Init would scale again: a multiplier of 1.5
        // applied twice gives 2.25.
        t->SetLocalScale(t->localScale() * HoopScaleMultiplier);
    }
    if (engine::TextMesh* board = m_BoardCoinTM.Get()) board->text = std::to_string(CoinsToProvide);
}

void HoopV2::OnBallHit(IBall& ball) {
    OnPlayerBallPassed(ball);
}

void HoopV2::OnPlayerBallPassed(IBall& /*ball*/) {
    if (m_Used) return;
    std::string word;
    if (!m_Appreciations.empty()) {
        // The bound passed is the list's size, so Range must exclude it for the index to stay
        // valid; the check above keeps an empty list from being indexed.
        const int i = engine::Runtime::Get().random().Range(0, static_cast<int>(m_Appreciations.size()));
        word = m_Appreciations[static_cast<size_t>(i)];
    }
    // With no words configured this writes an empty string, which clears the reward text.
    SetTexts(word);
    StartCoinBurst(CoinsToProvide);
    GiveRewards();
    DisableHoop();
}

void HoopV2::OnAIBallHit(IBall& aiBall) {
    if (m_Used) return;
    SetTexts(AI_APPRECIATION);
    // An AI ball spills m_AiSpillCoins through the currency mover; CoinsToProvide sets only the
    // player's burst and the displayed numbers.
    if (engine::Transform* t = aiBall.SelfTransform()) SpillForAI(t->position());
    GiveRewards();
    DisableHoop();
}

void HoopV2::SetTexts(const std::string& reward) {
    if (engine::TextMesh* r = m_RewardsText.Get()) r->text = reward;
    if (engine::TextMesh* c = m_CoinCountText.Get()) c->text = "+" + std::to_string(CoinsToProvide);
}

void HoopV2::GiveRewards() {
    Appreciate();
    PlayVFX();
    TrackServices::PlaySound(Vexlo::Tech::Bindings::Sounds::HoopPass);
}
