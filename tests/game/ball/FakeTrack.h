/*
 * Lets a test script the answers the ball and hook get through public fields, then read back
 * counters or a call list. The obstacle's three flags choose how the hook is treated, while the
 * slide's fields set the ride. Counts and calls only accumulate, so a test reusing an object must
 * allow for earlier events.
 */
#pragma once
// Small stand-ins for the track pieces the ball meets: an obstacle, a slide, a grab resource and
// an interaction area that record what the ball and its hook did to them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/spline/SplineComputer.h"
#include "game/track/IGrabResource.h"
#include "game/track/IInteractionArea.h"
#include "game/track/IObstacle.h"
#include "game/track/ISlide.h"

class FakeObstacle : public IObstacle {
public:
    bool CanAIAttach() const override { return false; }
    bool ShouldAIAvoid() const override { return false; }
    engine::Transform* GetAIInteractionPoint() const override { return nullptr; }
    bool CanBreakHook() const override { return breaks; }
    bool CanHookLatch() const override { return latches; }
    bool ShouldShortenRope() const override { return shortens; }
    void OnBallHit(IBall&) override { calls.push_back("OnBallHit"); }
    void OnHookLatch(IBall&) override { calls.push_back("OnHookLatch"); }
    void GiveMoneyReward() override { calls.push_back("GiveMoneyReward"); }

    // With the flags all off, the hook neither latches nor breaks here. They are independent: a
    // test may set latches and breaks together to see both outcomes from one hit.
    bool breaks = false;
    bool latches = false;
    bool shortens = false;
    // Kept in call order, so a test can check the sequence as well as the calls, such as
    // OnHookLatch before GiveMoneyReward.
    std::vector<std::string> calls;
};

class FakeSlide : public engine::Component, public ISlide {
public:
    // Looked up on each call, so the spline has to sit on the slide's own game object.
    engine::SplineComputer* GetSlideSpline() override { return GetComponent<engine::SplineComputer>(); }
    float GetSlideSpeed() const override { return speed; }
    float GetBallExitForce() const override { return exitForce; }
    SlideType GetSlideType() const override { return type; }
    void StartedSliding() override { ++started; }
    void StoppedSliding() override { ++stopped; }
    bool IsOneTimeSlide() const override { return oneTime; }

    float speed = 1.f;
    float exitForce = 0.05f;
    SlideType type = SlideType::Default;
    bool oneTime = false;
    int started = 0;
    int stopped = 0;
};

class FakeGrabResource : public IGrabResource {
public:
    void Grab(IBall& ball) override {
        ++grabs;
        // Runs on every grab with no guard against repeats, so two grabs start two coin
        // consumptions.
        ball.CoinConsumeInitiate();
    }
    int grabs = 0;
};

class FakeArea : public IInteractionArea {
public:
    void OnBallEnterArea() override { ++entered; }
    void OnBallExitArea() override { ++left; }
    int entered = 0;
    int left = 0;
};
