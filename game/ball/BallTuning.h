#pragma once
// How the player's ball feels: the rope's tearing point, the marker, slides, respawn and the bonus
// run. A configuration asset (content/config/tuning/Ball.json) the ball template names; every
// value has its default here and a line saying what it does. Without the asset the defaults hold.
#include "engine/data/Asset.h"

class BallTuning : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& f) override;
    // The values a ball without a tuning asset plays with.
    static const BallTuning& Defaults();

    // ---- the shot and the rope
    float MaxRopeStrain = 12.f;      // rope length over rest length at which the flying hook's rope tears
    float JigglyRopeSlack = 5.f;     // slack the visible rope starts with on a normal shot (units)
    float TornRopeLifetime = 0.1f;   // seconds a torn rope still hangs before it goes
    float MissSpeedKept = 0.25f;     // share of its speed the ball keeps when a hook that held nothing tears its rope
    int RopesKeptReady = 5;          // rope pairs built with the ball, so that the first shots take theirs ready-made
    // ---- the aim marker
    float MarkerDistance = 5.f;      // how far ahead of the ball the marker runs (units)
    float MarkerSpeedStyleA = 400.f;  // marker speed in control style A (units per second)
    float MarkerSpeedStyleB = 95.f;   // marker speed in control style B (units per second)
    // ---- coin sounds
    float CoinPitchWindow = 0.4f;    // coins closer together than this (game seconds) climb in pitch
    float CoinBasePitch = 0.5f;      // pitch of a lone coin
    float CoinPitchStep = 0.05f;     // pitch added per coin inside the window
    // ---- slides and hits
    float SlideReentryDelay = 0.5f;  // seconds after a release or a slide's end before a slide is ridden again
    float SlideHeight = 3.f;         // height of the ball above a slide's spline (units)
    float SlideSpinSpeed = 1000.f;   // the ball's spin on a slide (degrees per second)
    float SlideExitImpulse = 200.f;  // push along the slide at its end, times the slide's exit force
    float HitVfxCooldown = 0.5f;     // seconds between two hit bursts
    float BrokenBallLifetime = 6.f;  // seconds the shattered ball's pieces stay
    // ---- respawn at a checkpoint
    float RespawnWait = 0.55f;       // real seconds of pause before the model flies back
    float RespawnFlight = 0.75f;     // seconds of the model's flight from the life icon
    float RespawnDepth = 35.f;       // distance in front of the camera the flight starts at (units)
    float LifeCopySpeed = 50.f;      // speed of the model's copy flying to the life icon (units per second)
    // ---- the race finish and the bonus run
    float BonusFullPowerLevel = 30.f;  // highest merged ball level at which the bonus shot has full power
    float BonusShotDrag = 5.f;         // the ball's drag in the air during the bonus shot
    float BonusRopeSlack = 5.f;        // slack of the visible rope on the bonus shot (units)
    float FinishLinePace = 0.45f;      // share of the finish-line spline covered per second
    int MaxFlyingBonusCoins = 10;      // coins that fly from a bonus platform; the rest count at once
    float BonusAimSwingSeconds = 1.f;  // one swing of the bonus aim between its ends
    float LaunchSpin = 10000.f;        // spin given at the bonus launch (degrees per second)
    float FinishLineHeight = 3.f;      // height of the ball above the finish-line spline (units)
    float FinishLineSpin = 1000.f;     // spin along the finish line (degrees per second)
    float LandingSettle = 0.25f;       // seconds a landed ball settles before its reward shows
    float RewardToEnd = 1.f;           // seconds from the reward to the end of the level
    float StillLandingDelay = 0.3f;    // seconds before the rope reels in after a still landing
    float MovingLandingSlacken = 0.5f;  // seconds before the rope slackens after a moving landing
    float LandingReelIn = 3.f;         // rope taken back on landing (units)
};
