#pragma once
// A racer for the checkpoint tests: only says whether the player drives it.
#include "game/track/IBall.h"

struct FakeBall : IBall {
    explicit FakeBall(bool player) : player(player) {}
    engine::Transform* SelfTransform() override { return nullptr; }
    bool IsPlayer() const override { return player; }
    void CoinConsumeInitiate() override {}
    void ConsumeCoin() override {}
    void CollectCoin() override {}
    bool player;
};
