#pragma once
// A spill of flying coins out of one point, as hoops, targets, bottles and the prize wheel
// throw them: each coin is kicked with a random impulse (and torque) and flies to the player's
// ball after a delay, counted for the level as its flight starts.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"

namespace engine {
class FieldVisitor;
class Template;
}

struct CoinSpill {
    // The burst out of a passed hoop or a hit target.
    static CoinSpill HoopBurst() { return {{-2.f, 1.5f, 1.f}, {2.f, 2.5f, 2.f}, 100.f, 5000.f, 0.05f, 1.f}; }
    void Fields(engine::FieldVisitor& f);

    // Each coin's kick is (a, b, c) with a, b and c uniform between Min and Max per axis, times
    // ForceScale as an impulse force and times TorqueScale as an impulse torque.
    engine::Vec3 Min{0.f};
    engine::Vec3 Max{0.f};
    float ForceScale = 0.f;
    float TorqueScale = 0.f;
    // Seconds between coins (none before the first) and from a coin's kick to its flight.
    float Interval = 0.05f;
    float FollowDelay = 1.f;

    // `count` copies of `coin` at `position`; start it on the owner with StartCoroutine.
    engine::Routine Spill(engine::AssetRef<engine::Template> coin, engine::Vec3 position, int count) const;
};
