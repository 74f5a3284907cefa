/*
 * Binds each tuning value to a named field with a lower and upper bound, and supplies one shared
 * set of defaults.
 */
#include "game/ball/BallTuning.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_ASSET(BallTuning)

const BallTuning& BallTuning::Defaults() {
    // Built on the first call from the header's initialisers, then shared by reference for the
    // rest of the program.
    static const BallTuning defaults;
    return defaults;
}

void BallTuning::Fields(engine::FieldVisitor& f) {
    // A ratio of length to rest length, so 1 is an unstretched rope; at 12, a rope with a rest
    // length of 2 tears at 24.
    f("MaxRopeStrain", MaxRopeStrain, 1.f, 100.f);
    f("JigglyRopeSlack", JigglyRopeSlack, 0.f, 50.f);
    f("TornRopeLifetime", TornRopeLifetime, 0.f, 10.f);
    // A share, hence 0 to 1: at 0.25 a speed of 20 becomes 5.
    f("MissSpeedKept", MissSpeedKept, 0.f, 1.f);
    f("RopesKeptReady", RopesKeptReady, 0, 32);
    f("MarkerDistance", MarkerDistance, 0.f, 100.f);
    f("MarkerSpeedStyleA", MarkerSpeedStyleA, 0.f, 10000.f);
    f("MarkerSpeedStyleB", MarkerSpeedStyleB, 0.f, 10000.f);
    f("CoinPitchWindow", CoinPitchWindow, 0.f, 10.f);
    f("CoinBasePitch", CoinBasePitch, 0.f, 4.f);
    f("CoinPitchStep", CoinPitchStep, 0.f, 1.f);
    f("SlideReentryDelay", SlideReentryDelay, 0.f, 10.f);
    f("SlideHeight", SlideHeight, 0.f, 20.f);
    f("SlideSpinSpeed", SlideSpinSpeed, 0.f, 100000.f);
    f("SlideExitImpulse", SlideExitImpulse, 0.f, 10000.f);
    f("HitVfxCooldown", HitVfxCooldown, 0.f, 10.f);
    f("BrokenBallLifetime", BrokenBallLifetime, 0.f, 60.f);
    f("RespawnWait", RespawnWait, 0.f, 10.f);
    // Unlike the wait above, this range starts above zero, so an instant flight lies outside it.
    f("RespawnFlight", RespawnFlight, 0.01f, 10.f);
    f("RespawnDepth", RespawnDepth, 0.f, 500.f);
    f("LifeCopySpeed", LifeCopySpeed, 0.1f, 10000.f);
    f("BonusFullPowerLevel", BonusFullPowerLevel, 1.f, 1000.f);
    f("BonusShotDrag", BonusShotDrag, 0.f, 100.f);
    f("BonusRopeSlack", BonusRopeSlack, 0.f, 50.f);
    // Share per second: 0.45 covers the spline in about 2.2 seconds, the lower bound 0.01 in 100.
    f("FinishLinePace", FinishLinePace, 0.01f, 10.f);
    f("MaxFlyingBonusCoins", MaxFlyingBonusCoins, 0, 1000);
    f("BonusAimSwingSeconds", BonusAimSwingSeconds, 0.01f, 10.f);
    f("LaunchSpin", LaunchSpin, 0.f, 100000.f);
    f("FinishLineHeight", FinishLineHeight, 0.f, 20.f);
    f("FinishLineSpin", FinishLineSpin, 0.f, 100000.f);
    f("LandingSettle", LandingSettle, 0.f, 10.f);
    f("RewardToEnd", RewardToEnd, 0.f, 10.f);
    f("StillLandingDelay", StillLandingDelay, 0.f, 10.f);
    f("MovingLandingSlacken", MovingLandingSlacken, 0.f, 10.f);
    f("LandingReelIn", LandingReelIn, 0.f, 50.f);
}
