// What the ball does when it touches the world: deadly surfaces by state, slides (ridden to the
// end with the exit push, refused too soon or twice), trigger volumes, coin sounds, death and the
// way back, the hard-stop finish.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineComputer.h"
#include "game/ball/Ball.h"
#include "game/ball/BallHook.h"
#include "game/ball/RopeController.h"
#include "game/ball/states/BallAiming.h"
#include "game/ball/states/BallFinish.h"
#include "game/ball/states/BallIdle.h"
#include "game/ball/states/BallKill.h"
#include "game/ball/states/BallReadyToAim.h"
#include "game/ball/states/BallShoot.h"
#include "game/ball/states/BallSliding.h"
#include "game/framework/PhysicsLayer.h"
#include "game/track/Coin.h"
#include "tests/game/ball/BallFixture.h"
#include "tests/game/ball/FakeTrack.h"

using engine::Vec2;
using engine::Vec3;
using Vexlo::Tech::PhysicsLayer;

namespace {

// Fills in a contact by hand so a test can call OnCollisionEnter at a chosen moment, without a
// physics step. Only the collider, object and transform are set; the remaining fields keep their
// defaults, so a handler under test must not depend on contact points set here.
engine::Collision Touch(engine::GameObject* other) {
    engine::Collision c;
    c.collider = other->GetComponent<engine::Collider>();
    c.gameObject = other;
    c.transform = other->transform();
    return c;
}
}  // namespace

// Adds targets to the ball fixture. A slide can be hit by a real fall or by a hand-made contact,
// while a Thing is meant for direct calls to the ball's collision and trigger handlers.
struct ContactsTest : BallTest {
    // A slide on its layer: a straight spline 10 units long along +z under the ball.
    FakeSlide* MakeSlide(bool oneTime = false, float y = 5.f) {
        // The box covers the same stretch as the spline, z = 0 to 10, and its top is half a unit
        // above it. At the default height of 5 the ball therefore lands at y = 5.5.
        engine::GameObject* go = Build(R"({"name": "Slide", "layer": 21, "components": [
            {"type": "BoxCollider", "m_Size": [2, 1, 10], "m_Center": [0, 0, 5]},
            {"type": "SplineComputer", "m_Type": "Linear",
             "m_Points": [{"position": [0, 0, 0]}, {"position": [0, 0, 10]}]}]})");
        go->transform()->SetPosition(Vec3(0.f, y, 0.f));
        auto* slide = go->AddComponent<FakeSlide>();
        slide->oneTime = oneTime;
        return slide;
    }
    engine::GameObject* Thing(int layer, const std::string& tag = "Untagged") {
        // Sits 60 units below the default spawn height, so the contact under test comes from the
        // test's own call and not from the ball landing on the box.
        return Surface(Vec3(0.f, -50.f, 0.f), Vec3(1.f), layer, tag);
    }
};

// Each row puts a fresh ball into one state and then reports a contact with the kill layer. Ready
// and aiming balls break; a ball stopped by force or riding a slide survives the same contact.
TEST_F(ContactsTest, TheKillLayerBreaksTheBallOnlyInItsLiveStates) {
    struct Case {
        const char* name;
        void (*enter)(ContactsTest&);
        bool dies;
    };
    const Case cases[] = {
        {"ready", [](ContactsTest&) {}, true},
        {"aiming",
         [](ContactsTest& t) {
             t.Down(START);
             t.Frame();
         },
         true},
        {"idle after a forced stop", [](ContactsTest& t) { t.ball->ForceKill(); }, false},
        {"sliding",
         [](ContactsTest& t) {
             // Waits longer than the half second after a release in which slides are refused;
             // otherwise the ball might not enter the slide and the row would test the wrong
             // state.
             t.RunFor(0.6f);
             t.ball->OnCollisionEnter(Touch(t.MakeSlide()->gameObject()));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ball sits inside its rig, so the parent is destroyed to take the hook and the other
        // parts with it. SpawnBall below then replaces the stale pointer.
        if (ball) engine::Destroy(ball->transform()->parent()->gameObject());
        // The aiming row leaves the finger down. Lifting it and running a frame keeps that touch
        // from carrying over to the next ball.
        Up();
        Frame();
        SpawnBall();
        c.enter(*this);
        ball->OnCollisionEnter(Touch(Thing(PhysicsLayer::BALL_KILL_LAYER)));
        EXPECT_EQ(ball->IsInState<BallKill>(), c.dies) << StateName();
    }
}

// Follows one ball through death and return: the break takes effect inside the contact call, the
// rope goes some frames later, and the respawn restores the model, collider and body.
TEST_F(ContactsTest, DeathHidesTheBallAndTheRespawnWithoutACheckpointKeepsItsPlace) {
    SpawnBall(Vec3(0.f, 10.f, 0.f));
    Down(START);
    Frame();
    Up();
    Frame();
    ASSERT_TRUE(ball->IsInState<BallShoot>());
    ball->OnCollisionEnter(Touch(Thing(PhysicsLayer::BALL_KILL_LAYER)));
    ASSERT_TRUE(ball->IsInState<BallKill>());
    EXPECT_EQ(Count("event", "OnPlayerKilled"), 1);
    EXPECT_FALSE(ball->BallModelTransform()->gameObject()->activeSelf());
    // As a trigger with a kinematic body, the broken ball neither blocks other bodies nor falls,
    // which is why its place can be compared after the respawn.
    EXPECT_TRUE(ball->BallCollider->isTrigger());
    EXPECT_TRUE(ball->BallRB->isKinematic());
    EXPECT_EQ(Count("sound", "BallBreak"), 1);
    engine::Transform* pieces = ball->transform()->parent()->Find("BrokenBall");
    ASSERT_NE(pieces, nullptr);
    // The pieces are the opposite of the ball: the first one must be non-kinematic so that physics
    // can scatter it.
    EXPECT_FALSE(pieces->GetChild(0)->GetComponent<engine::Rigidbody>()->isKinematic());
    Frame();
    Frame();
    EXPECT_EQ(ball->SpawnedRopeController(), nullptr);  // removed on the next frame
    // The hook flies on: death does not detach it.
    EXPECT_TRUE(Hook()->isShooting());

    // Place and scale are recorded after the break and before the respawn, so the later checks
    // compare against what the respawn started from.
    const Vec3 diedAt = ball->transform()->position();
    const Vec3 modelScale = ball->BallModelTransform()->localScale();
    ball->StartFromCheckpoint();
    // The return is delayed: half a second after the call the ball is still broken, and it must be
    // ready within one more second.
    RunFor(0.5f);
    EXPECT_TRUE(ball->IsInState<BallKill>());
    ASSERT_TRUE(RunUntil([&] { return ball->IsInState<BallReadyToAim>(); }, 1.f));
    EXPECT_LT(glm::length(ball->transform()->position() - diedAt), 1e-3f);
    EXPECT_TRUE(ball->BallModelTransform()->gameObject()->activeSelf());
    EXPECT_LT(glm::length(ball->BallModelTransform()->localScale() - modelScale), 1e-3f);
    EXPECT_FALSE(ball->BallCollider->isTrigger());
    EXPECT_FALSE(ball->BallRB->isKinematic());
    // The pieces outlive the respawn for a while, so their removal from the rig is checked only
    // after six more seconds.
    RunFor(6.f);
    EXPECT_EQ(ball->transform()->parent()->Find("BrokenBall"), nullptr);
}

TEST_F(ContactsTest, ASlideIsRiddenToItsEndAndPushesTheBallOut) {
    // Starts above the slide's top at y = 5.5, so this ride begins with a real physics contact
    // instead of a hand-made one.
    SpawnBall(Vec3(0.f, 9.f, 0.f));
    FakeSlide* slide = MakeSlide();
    // Let the ball fall onto the slide.
    ASSERT_TRUE(RunUntil([&] { return ball->IsInState<BallSliding>(); }, 2.f));
    EXPECT_EQ(slide->started, 1);
    EXPECT_TRUE(ball->BallRB->isKinematic());
    EXPECT_EQ(ball->CurrentSlide(), slide);
    ASSERT_TRUE(RunUntil([&] { return !ball->IsInState<BallSliding>(); }, 2.f));
    EXPECT_TRUE(ball->IsInState<BallReadyToAim>());
    EXPECT_EQ(slide->stopped, 1);
    EXPECT_EQ(ball->CurrentSlide(), nullptr);
    // At the end: 3 units above the spline's last point, pushed along its end direction.
    EXPECT_NEAR(ball->transform()->position().z, 10.f, 0.5f);
    // The slide stands at y = 5 and the exit lifts the ball 3 units, giving 8.
    EXPECT_NEAR(ball->transform()->position().y, 5.f + 3.f, 0.5f);
    EXPECT_FALSE(ball->BallRB->isKinematic());
    // The push comes on top of the speed the ride carried (1 spline per second: 10 units/s).
    EXPECT_NEAR(ball->BallRB->velocity().z, 10.f + 200.f * slide->exitForce, 1.f);
    // Leaving a slide stamps the release time as if a finger had just gone up, so the wait before
    // the next slide is accepted starts again here.
    EXPECT_NEAR(ball->LastFingerUpTime(), static_cast<float>(rt.time().time), 0.05f);
}

TEST_F(ContactsTest, SlidesAreRefusedTooSoonAfterARelease_AndOneTimeSlidesTwice) {
    SpawnBall();
    FakeSlide* once = MakeSlide(true, -40.f);
    Surface(Vec3(0.f, 10.f, 6.f), Vec3(4.f, 4.f, 1.f), PhysicsLayer::HOOK_ATTACH_LAYER);  // keeps the rope
    Down(START);
    Frame();
    Up();
    Frame();
    ASSERT_TRUE(ball->IsInState<BallShoot>());
    // This contact comes in the same frame time as the release, so it falls inside the refusal
    // window. The same call is repeated after the wait below and is then accepted.
    ball->OnCollisionEnter(Touch(once->gameObject()));
    EXPECT_FALSE(ball->IsInState<BallSliding>()) << "within 0.5 s of the release";

    RunFor(0.5f);
    // The rope must still exist here, because its broken flag is read through this pointer once
    // the slide has been entered.
    ASSERT_NE(ball->SpawnedRopeController(), nullptr);
    ball->OnCollisionEnter(Touch(once->gameObject()));
    ASSERT_TRUE(ball->IsInState<BallSliding>());
    // Entering a slide tears the ropes and sends the hook back.
    EXPECT_TRUE(ball->SpawnedRopeController()->IsRopeBroken);
    EXPECT_FALSE(Hook()->isPointerShown());
    // The slide is recorded on entry, not at its end, so the ride cut short below still uses up
    // its only turn.
    EXPECT_EQ(ball->HandledSlides().size(), 1u);

    // A finger down leaves the slide at once, without the exit push.
    Down(START);
    Frame();
    EXPECT_TRUE(ball->IsInState<BallAiming>());
    EXPECT_EQ(once->stopped, 1);
    Up();
    // A full second is well past the half-second window, so the refusal that follows can only come
    // from the slide being one-time.
    RunFor(1.f);
    ball->OnCollisionEnter(Touch(once->gameObject()));
    EXPECT_FALSE(ball->IsInState<BallSliding>()) << "a one-time slide is ridden once";
    EXPECT_EQ(once->started, 1);

    FakeSlide* again = MakeSlide(false, -60.f);
    for (int ride = 1; ride <= 2; ++ride) {
        // Needed before each ride, the second included, because the end of the first ride renewed
        // the release time.
        RunFor(0.6f);
        ball->OnCollisionEnter(Touch(again->gameObject()));
        ASSERT_TRUE(ball->IsInState<BallSliding>()) << ride;
        ASSERT_TRUE(RunUntil([&] { return !ball->IsInState<BallSliding>(); }, 2.f));
    }
    EXPECT_EQ(again->started, 2);
}

TEST_F(ContactsTest, CoinSoundsClimbInPitchWhileTheyComeQuickly) {
    SpawnBall();
    // Seconds before each coin, paired with the pitch expected after it. A quick coin adds 0.05
    // and a slow one returns to 0.5: gaps of 0.3 and 0.3 climb to 0.55 and 0.6, 0.45 resets to
    // 0.5, and 0.1 climbs to 0.55 again.
    const float gaps[] = {0.5f, 0.3f, 0.3f, 0.45f, 0.1f};
    const float expected[] = {0.5f, 0.55f, 0.6f, 0.5f, 0.55f};
    std::vector<float> heard;
    for (float gap : gaps) {
        RunFor(gap);
        ball->ConsumeCoin();
        heard.push_back(ball->coinSoundPitch());
    }
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i], expected[i], 1e-5f) << i;
    const auto sounds = Lines("sound");
    int coinSounds = 0;
    for (const auto& s : sounds) coinSounds += s.find("CoinConsume") != std::string::npos;
    EXPECT_EQ(coinSounds, 5);
    EXPECT_EQ(Count("coin", "CoinObtainedInLevel"), 0) << "an arriving coin was counted when it set off";
    // CollectCoin is the call that moves the counter; the five ConsumeCoin calls above made sounds
    // but left it at zero, so the total is now 1.
    ball->CollectCoin();
    EXPECT_EQ(ball->coinsCounted(), 1);
    EXPECT_EQ(Count("coin", "\"CoinObtainedInLevel\":1"), 1);
}

TEST_F(ContactsTest, TriggerVolumesReachTheirPieceByLayer) {
    SpawnBall();
    engine::GameObject* coin = Thing(PhysicsLayer::GRAB_RESOURCE);
    auto* resource = coin->AddComponent<FakeGrabResource>();
    ball->OnTriggerEnter(*coin->GetComponent<engine::Collider>());
    EXPECT_EQ(resource->grabs, 1);
    EXPECT_EQ(ball->coinsCounted(), 1);
    EXPECT_EQ(Count("sound", "CoinCollection"), 1);

    engine::GameObject* wall = Thing(PhysicsLayer::INTERACTABLE);
    auto* obstacle = wall->AddComponent<FakeObstacle>();
    // An obstacle may be a trigger or a solid body. Both handlers must end in the same OnBallHit
    // call, hence the two equal entries.
    ball->OnTriggerEnter(*wall->GetComponent<engine::Collider>());
    ball->OnCollisionEnter(Touch(wall));
    EXPECT_EQ(obstacle->calls, (std::vector<std::string>{"OnBallHit", "OnBallHit"}));

    engine::GameObject* zone = Thing(PhysicsLayer::INTERACTION_AREA);
    auto* area = zone->AddComponent<FakeArea>();
    ball->OnTriggerEnter(*zone->GetComponent<engine::Collider>());
    ball->OnTriggerExit(*zone->GetComponent<engine::Collider>());
    EXPECT_EQ(area->entered, 1);
    EXPECT_EQ(area->left, 1);

    // The same pieces on other layers are left alone.
    engine::GameObject* stray = Thing(0);
    auto* strayArea = stray->AddComponent<FakeArea>();
    ball->OnTriggerEnter(*stray->GetComponent<engine::Collider>());
    EXPECT_EQ(strayArea->entered, 0);
}

TEST_F(ContactsTest, GroundHitsPlayTheirEffectAtMostTwiceASecond) {
    SpawnBall();
    RunFor(0.2f);  // falling: the ball's vertical speed is not zero
    engine::GameObject* ground = Thing(0, "Ground");
    ball->OnCollisionEnter(Touch(ground));
    // No frame runs between the two contacts, so the second falls within the half-second pause and
    // adds no effect. The one after 0.55 seconds does.
    ball->OnCollisionEnter(Touch(ground));
    EXPECT_EQ(Count("particle", "BallHit"), 1);
    RunFor(0.55f);
    ball->OnCollisionEnter(Touch(ground));
    EXPECT_EQ(Count("particle", "BallHit"), 2);
}

TEST_F(ContactsTest, AHardStopEndsTheLevelAtOnce) {
    SpawnBall();
    ball->HardStopFInish();
    EXPECT_TRUE(ball->IsInState<BallFinish>());
    EXPECT_TRUE(ball->BallRB->isKinematic());
    // No frame has run since the hard stop, so the end event and the confetti must be logged, once
    // each, inside the call itself.
    EXPECT_EQ(Count("event", "OnGameEnd"), 1);
    EXPECT_EQ(Count("particle", "Confetti"), 1);
    // No way out of the finish: touches start nothing.
    Down(START);
    Frame();
    EXPECT_TRUE(ball->IsInState<BallFinish>());
}

TEST_F(ContactsTest, ATrackCoinIsPickedOnceWhileItIsAvailable) {
    SpawnBall();
    RunFor(0.3f);  // past the haptics' cool-down of the aim-free start
    engine::GameObject* go = Thing(PhysicsLayer::GRAB_RESOURCE);
    auto* coin = go->AddComponent<Coin>();
    // Earlier play may already have logged haptics, so the checks compare with this count instead
    // of expecting an absolute number.
    const int hapticsBefore = static_cast<int>(Lines("haptic").size());
    ball->OnTriggerEnter(*go->GetComponent<engine::Collider>());
    EXPECT_FALSE(coin->IsAvailable);
    EXPECT_EQ(static_cast<int>(Lines("haptic").size()), hapticsBefore + 1);
    // A coin already taken gives nothing, not even a buzz.
    RunFor(0.3f);
    // The 0.3 second wait lets the haptic cool-down pass, so the missing buzz is due to the coin
    // being taken and not to the limiter.
    ball->OnTriggerEnter(*go->GetComponent<engine::Collider>());
    EXPECT_EQ(static_cast<int>(Lines("haptic").size()), hapticsBefore + 1);
    EXPECT_EQ(ball->coinsCounted(), 0) << "a picked coin only vanishes; its grab resource counts it";
}

TEST_F(ContactsTest, TheTracksSlideCarriesTheBallAndItsHardPushStaysWithinTheSpeedLimit) {
    engine::GameObject* slide =
        engine::Instantiate(*rt.assets().LoadTemplate("templates/track/DefaultSlide"));
    SpawnBall(Vec3(0.f, 8.f, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return ball->IsInState<BallSliding>(); }, 3.f));
    ASSERT_TRUE(RunUntil([&] { return !ball->IsInState<BallSliding>(); }, 3.f));
    const Vec3 end = ball->transform()->position();
    EXPECT_NEAR(end.z, 20.f, 1.f);
    // The exit push (200 x 10) is capped in the same step: no jump down the track.
    Frame(0.02f);
    // The limit matters for the next check: at 30.5 units per second a 0.02 second frame moves the
    // ball about 0.6 units, within the allowed 1. An uncapped push of 2000 would move it 40.
    EXPECT_LE(glm::length(ball->BallRB->velocity()), 30.5f);
    EXPECT_LT(glm::length(ball->transform()->position() - end), 1.f);
    // The track's slides are ridden once.
    RunFor(0.6f);
    // More than half a second has passed since the exit, so only the ride-once rule can refuse
    // this contact.
    ball->OnCollisionEnter(Touch(slide));
    EXPECT_FALSE(ball->IsInState<BallSliding>());
}
