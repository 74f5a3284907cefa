#pragma once
// The classic hoop: the player's ball passing through it bursts coins, more the closer to the
// centre it passes (10 within 1 unit, 7 within 3, else 5). An AI ball passing first spills 5 of
// the currency mover's coins, which fly to the player.
#include "game/track/HoopBase.h"

class Hoop : public HoopBase {
public:
    static constexpr int CoinsForDistance(float d) { return d < 1.f ? 10 : (d < 3.f ? 7 : 5); }

    void Fields(engine::FieldVisitor& f) override;

    void OnBallHit(IBall& ball) override;
    // The reaction to the player's ball, from wherever it passed.
    void OnPlayerBallPassed(IBall& ball);
    // A computer ball passed through first.
    void OnAIBallHit(IBall& aiBall) override;
    // Only the coin burst.
    void SpawnCoins(int coins) { StartCoinBurst(coins); }

    engine::Ref<engine::Transform> m_CenterPoint;
};
