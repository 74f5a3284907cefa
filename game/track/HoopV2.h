#pragma once
// The hoop a track piece places with its own coin count and ring scale: a board shows the count,
// passing through bursts that many coins for the player and shows a cheer and "+count" above it.
// An AI ball passing first spills 5 coins (whatever the count) and gets a "Good".
#include <string>
#include <vector>

#include "game/track/HoopBase.h"

namespace engine {
class TextMesh;
}

class HoopV2 : public HoopBase {
public:
    static constexpr const char* AI_APPRECIATION = "Good";

    void Fields(engine::FieldVisitor& f) override;

    // Applies the level's values: scales the ring and writes the count on the board.
    void Init();
    void OnBallHit(IBall& ball) override;
    void OnPlayerBallPassed(IBall& ball);
    // A computer ball passed through first.
    void OnAIBallHit(IBall& aiBall) override;
    // Only the coin burst, of CoinsToProvide coins.
    void SpawnCoins() { StartCoinBurst(CoinsToProvide); }

    engine::Ref<engine::TextMesh> m_CoinCountText;
    engine::Ref<engine::TextMesh> m_RewardsText;
    engine::Ref<engine::TextMesh> m_BoardCoinTM;
    int CoinsToProvide = 5;
    float HoopScaleMultiplier = 1.f;
    std::vector<std::string> m_Appreciations{"Amazing!", "Perfect!", "Wow!", "Great!", "Awesome!"};

private:
    void SetTexts(const std::string& reward);
    void GiveRewards();
};
