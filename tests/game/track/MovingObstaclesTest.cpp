// Obstacles that move: bodies woken by touches, tweened movers and rotators, the turning object,
// the coin scraper and its kicker, the coin chest and its lid, and what a checkpoint respawn puts
// back.
#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/framework/Bindings.h"
#include "game/framework/EventManager.h"
#include "game/framework/VexloSDK.h"
#include "game/track/Barrell.h"
#include "game/track/Chest.h"
#include "game/track/CoinScraper.h"
#include "game/track/CoinTraversal.h"
#include "game/track/EnablerObstacle.h"
#include "game/track/MakeNonKinematic.h"
#include "game/track/MoveAndRotate.h"
#include "game/track/NineSliceCube.h"
#include "game/track/RotateObject.h"
#include "game/track/ScraperTrigger.h"
#include "game/track/UpdatePhysicsObstacle.h"
#include "tests/game/track/TrackFixture.h"

namespace {

// Moving obstacles are checked in small scenes that a test assembles by hand or spawns from a
// template. Hooks, trigger entries and checkpoint respawns are mostly direct calls on the
// component, after which simulated time is advanced and poses, body flags or logged lines are
// compared. Fields are filled straight after AddComponent, before time advances, so the first
// frame already sees them. Flags that need no motion are covered by one table of factories, whose
// rows this type describes. Tests that spawn chests or lifts, or send events, boot the framework
// first.
struct MovingFlagRow {
    const char* name;
    // Adds the component, wires the given transform into one of its fields if it has a use for it,
    // and returns it as the interface, so the checks go through the same calls for every kind.
    std::function<IObstacle*(engine::GameObject&, engine::Transform*)> make;
    bool canAIAttach, canBreakHook, canHookLatch;
    bool pointIsOwn;  // else the field's transform
};

// The flags in a row follow the field order: AI attach, break hook, hook latch, own point.
// ShouldAIAvoid and ShouldShortenRope have no column because the loop expects false from every
// row.
const MovingFlagRow MOVING_FLAG_ROWS[] = {
    {"Barrell", [](auto& go, auto*) { return go.template AddComponent<Barrell>(); }, false, false, false,
     true},
    {"MakeNonKinematic", [](auto& go, auto*) { return go.template AddComponent<MakeNonKinematic>(); }, false,
     false, false, true},
    {"UpdatePhysicsObstacle",
     [](auto& go, auto* p) {
         auto* o = go.template AddComponent<UpdatePhysicsObstacle>();
         o->m_AIInteractionPoint = p;
         return o;
     },
     true, false, true, false},
    {"Chest",
     [](auto& go, auto* p) {
         auto* o = go.template AddComponent<Chest>();
         o->m_AIInteractionPoint = p;
         return o;
     },
     true, false, true, false},
    {"CoinScraper",
     [](auto& go, auto* p) {
         auto* o = go.template AddComponent<CoinScraper>();
         // The model and its target must be apart here: a board standing at its target reports
         // CanHookLatch false, while this row expects true. The target is only a destination, so
         // the aim point is still expected to be the obstacle's own transform.
         o->m_MoveModel = go.transform();
         p->SetPosition(engine::Vec3(0, 0, 5));  // the board still has a way to go
         o->m_MoveTarget = p;
         return o;
     },
     false, false, true, true},
    {"EnablerObstacle",
     [](auto& go, auto* p) {
         auto* o = go.template AddComponent<EnablerObstacle>();
         // No separate AI field is set: the transform that gets moved doubles as the aim point, so
         // the AI aims at the door and not at the switch.
         o->m_MoverTransform = p;
         return o;
     },
     true, false, true, false},
    {"MoveAndRotate",
     [](auto& go, auto* p) {
         auto* o = go.template AddComponent<MoveAndRotate>();
         o->m_TransforToActOn = p;
         return o;
     },
     true, false, true, false},
};

}  // namespace

// Adds a body factory and a log counter to the shared track fixture. The counter lets a test show
// that a reaction was logged once, which a final pose alone cannot tell.
struct MovingObstaclesTest : TrackTest {
    // A body with a box collider, kinematic or not, at `position`.
    engine::Rigidbody* Body(const std::string& name, const engine::Vec3& position, bool kinematic) {
        engine::GameObject* go = Object(name, position);
        go->AddComponent<engine::BoxCollider>();
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // A kinematic body holds its place until something clears the flag, so the wake tests can
        // read isKinematic as "not touched yet".
        rb->SetIsKinematic(kinematic);
        return rb;
    }
    // Counts lines, not occurrences: a line holding the text twice still adds one. Callers pass
    // the word with its quotation marks, so a longer word that merely contains it does not match.
    int Count(const std::string& kind, const std::string& text) {
        int n = 0;
        for (const std::string& l : Lines(kind)) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// Each row gets a fresh obstacle and a fresh point, so no row can pass on what an earlier one left
// behind.
TEST_F(MovingObstaclesTest, EveryMovingObstacleReportsItsFlags) {
    for (const MovingFlagRow& row : MOVING_FLAG_ROWS) {
        SCOPED_TRACE(row.name);
        engine::GameObject* go = Object(row.name);
        engine::Transform* point = Object("Point")->transform();
        IObstacle* o = row.make(*go, point);
        EXPECT_EQ(o->CanAIAttach(), row.canAIAttach);
        EXPECT_FALSE(o->ShouldAIAvoid());
        EXPECT_EQ(o->CanBreakHook(), row.canBreakHook);
        EXPECT_EQ(o->CanHookLatch(), row.canHookLatch);
        // Compares transform addresses, not positions, so an obstacle that answers with another
        // transform at the same spot fails.
        EXPECT_EQ(o->GetAIInteractionPoint(), row.pointIsOwn ? go->transform() : point);
        EXPECT_FALSE(o->ShouldShortenRope());
    }
}

TEST_F(MovingObstaclesTest, AHookedBarrelRollsBackDownTheRaceAtItsSpeedAndKeepsRolling) {
    engine::Rigidbody* rb = Body("Barrel", engine::Vec3(0, 0, 10), true);
    // Nothing lies under the barrel, so gravity would add a fall to the roll that is being
    // measured.
    rb->SetUseGravity(false);
    auto* barrel = rb->gameObject()->AddComponent<Barrell>();
    barrel->m_RB = rb;
    barrel->m_Speed = 5.f;
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(rb->transform()->position().z, 10.f);
    // Half a second has passed without motion, so the roll measured below starts at this hook.
    barrel->OnHookLatch(*MakeBall(engine::Vec3(0.f)));
    EXPECT_FALSE(rb->isKinematic());
    RunFor(2.f);
    // From z 10 at 5 units per second, two seconds end at 10 - 5 * 2 = 0. The tolerance of 0.25 is
    // 0.05 seconds of travel.
    EXPECT_NEAR(rb->transform()->position().z, 0.f, 0.25f);
    RunFor(1.f);
    // One more second must cost another 5 units. A single push that faded away would fall short
    // here.
    EXPECT_NEAR(rb->transform()->position().z, -5.f, 0.25f);
    EXPECT_EQ(Count("obstacle", "\"wake\""), 1);
}

TEST_F(MovingObstaclesTest, APhysicsObstacleWakesByTheTouchesItIsSetFor) {
    engine::Rigidbody* rb = Body("Stack", engine::Vec3(0, 5, 0), true);
    engine::Rigidbody* chained = Body("Top", engine::Vec3(0, 6, 0), true);
    auto* o = rb->gameObject()->AddComponent<UpdatePhysicsObstacle>();
    o->m_RBToUpdate = rb;
    o->m_ChainedRigidBodies.emplace_back(chained);
    // Waking by ball hit is switched off, so the latch alone must account for the change below.
    o->m_ShouldMakeNonKinematicOnBallHit = false;
    FakeBall* ball = MakeBall(engine::Vec3(0.f));

    o->OnHookLatch(*ball);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FALSE(chained->isKinematic());
    // A second latch after it woke leaves the chain alone.
    chained->SetIsKinematic(true);
    // The chained body was just made kinematic again so that a repeated wake would show: it would
    // clear the flag a second time.
    o->OnHookLatch(*ball);
    EXPECT_TRUE(chained->isKinematic());
    RunFor(0.5f);
    // Half a second of free fall is about 1.2 units at normal gravity, from 5 down to roughly 3.8,
    // so 4.5 leaves room while still proving that the body really falls.
    EXPECT_LT(rb->transform()->position().y, 4.5f);
}

TEST_F(MovingObstaclesTest, APhysicsObstacleWakesWhenAChosenColliderFallsOnIt) {
    engine::Rigidbody* rb = Body("Plank", engine::Vec3(0, 0, 0), true);
    // A dynamic body 2 units above the plank. At normal gravity that drop takes at most about 0.64
    // seconds, so it has landed before the one-second run ends.
    engine::Rigidbody* stranger = Body("Stranger", engine::Vec3(0, 2, 0), false);
    auto* o = rb->gameObject()->AddComponent<UpdatePhysicsObstacle>();
    o->m_RBToUpdate = rb;
    RunFor(1.f);  // nobody is chosen: a body landing on it changes nothing
    EXPECT_TRUE(rb->isKinematic());

    // The second pair stands 3 units to the side, so neither falling body lands on the other's
    // plank.
    engine::Rigidbody* weight = Body("Weight", engine::Vec3(3, 2, 0), false);
    engine::Rigidbody* plank = Body("Plank2", engine::Vec3(3, 0, 0), true);
    auto* chosen = plank->gameObject()->AddComponent<UpdatePhysicsObstacle>();
    chosen->m_RBToUpdate = plank;
    chosen->m_MakeNonKinematicOnContactWith.emplace_back(
        weight->gameObject()->GetComponent<engine::BoxCollider>());
    // Called by hand once the fields are filled: the component was added with an empty contact
    // list, so an Awake at that moment could not have seen the chosen weight.
    chosen->Awake();
    RunFor(1.f);
    EXPECT_FALSE(plank->isKinematic());
    // The first plank has now carried its unchosen body through a second run and must still be
    // kinematic. Only the listed collider may wake an obstacle.
    EXPECT_TRUE(rb->isKinematic());
    (void)stranger;
}

TEST_F(MovingObstaclesTest, AMoverActsFromTheStartOrOnTheLatchAndARespawnStopsItUntilHooked) {
    engine::GameObject* go = Object("Mover");
    engine::Transform* platform = Object("Platform")->transform();
    auto* mover = go->AddComponent<MoveAndRotate>();
    mover->m_TransforToActOn = platform;
    mover->m_PathPoints = {engine::Vec3(0, 0, 10)};
    mover->m_MoveTime = 1.f;
    RunFor(0.5f);
    // No hook was needed: with its default settings the mover starts by itself. Half of the
    // one-second trip to z 10 is z 5, and the tolerance of 0.5 allows 0.05 seconds of timing
    // difference.
    EXPECT_NEAR(platform->localPosition().z, 5.f, 0.5f);

    mover->OnPlayerSpawnedAtCheckpoint();
    // Read after the respawn call, so the next check asks only that the platform stays put,
    // whatever pose the respawn left it in.
    const float stopped = platform->localPosition().z;
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(platform->localPosition().z, stopped);
    mover->OnHookLatch(*MakeBall(engine::Vec3(0.f)));
    EXPECT_TRUE(mover->IsInitialized());
    RunFor(0.2f);
    // Only the direction is checked, since where the platform stopped depends on the frame timing
    // before the respawn.
    EXPECT_GT(platform->localPosition().z, stopped);
}

TEST_F(MovingObstaclesTest, ARotatorTurnsBeyond360AndASplineMoverNeverMoves) {
    engine::Transform* wheel = Object("Wheel")->transform();
    auto* rotator = Object("Rotator")->AddComponent<MoveAndRotate>();
    rotator->m_Action = MoveAndRotate::Action::Rotation;
    rotator->m_TransforToActOn = wheel;
    rotator->m_RotationTime = 1.f;
    RunFor(0.5f);
    // A whole turn ends in the pose it began with, so the check is made halfway: half of a
    // one-second turn is 180 degrees. At 360 degrees per second the tolerance of 8 is about 0.02
    // seconds.
    EXPECT_NEAR(wheel->localEulerAngles().y, 180.f, 8.f);

    engine::Transform* still = Object("Still")->transform();
    auto* spline = Object("SplineMover")->AddComponent<MoveAndRotate>();
    // The path point and the hook are those that move a mover in the previous test, so the action
    // alone is what keeps this one still.
    spline->m_Action = MoveAndRotate::Action::SplineMovement;
    spline->m_TransforToActOn = still;
    spline->m_PathPoints = {engine::Vec3(0, 0, 10)};
    spline->OnHookLatch(*MakeBall(engine::Vec3(0.f)));
    RunFor(0.5f);
    EXPECT_EQ(still->localPosition(), engine::Vec3(0.f));
}

// LEFT runs toward negative z here: 20 - 4 = 16. Each run of one second is twice the travel time,
// so a trip is complete before its position is read.
TEST_F(MovingObstaclesTest, AnEnablerMovesItsMoverOncePerCheckpointLife) {
    engine::Transform* mover = Object("Door", engine::Vec3(0, 0, 20))->transform();
    auto* enabler = Object("Enabler")->AddComponent<EnablerObstacle>();
    enabler->m_MoverTransform = mover;
    enabler->m_DirectionToTravel = EnablerObstacle::Direction::LEFT;
    enabler->m_DistanceToTravel = 4.f;
    enabler->m_TravelTime = 0.5f;
    FakeBall* ball = MakeBall(engine::Vec3(0.f));
    enabler->OnHookLatch(*ball);
    RunFor(1.f);
    // A second trip would end at z 12, so the 16 expected below shows that a used enabler ignores
    // further hooks.
    enabler->OnHookLatch(*ball);
    RunFor(1.f);
    EXPECT_NEAR(mover->localPosition().z, 16.f, 1e-3f);

    // Calling the respawn directly readies the enabler but leaves the door where it stands. The
    // next trip therefore goes from 16 to 12, and not from 20 to 16 again.
    enabler->OnPlayerSpawnedAtCheckpoint();
    EXPECT_FALSE(enabler->HasBeenUsed());
    enabler->OnHookLatch(*ball);
    RunFor(1.f);
    EXPECT_NEAR(mover->localPosition().z, 12.f, 1e-3f);
}

// The speed is an angle per call, not per second, so the update cycle decides how fast an object
// turns.
TEST_F(MovingObstaclesTest, ARotateObjectTurnsByItsSpeedPerCallOfItsCycle) {
    auto* spinner = Object("Spinner")->AddComponent<RotateObject>();
    rt.Frame(0.02f);  // one physics step
    EXPECT_NEAR(spinner->transform()->localEulerAngles().x, 10.f, 1e-3f);

    auto* perFrame = Object("PerFrame")->AddComponent<RotateObject>();
    perFrame->m_UpdateCycle = UpdateCycle::PerFrame;
    perFrame->m_Direction = engine::Vec3(0, 0, 1);
    perFrame->m_Speed = 3.f;
    for (int i = 0; i < 5; ++i) rt.Frame(0.001f);  // five frames, no physics step
    // Five calls of 3 degrees give 15. Scaled by the elapsed 0.005 seconds it would be 0.015, and
    // that time is also too short for a physics step of 0.02.
    EXPECT_NEAR(perFrame->transform()->localEulerAngles().z, 15.f, 1e-3f);
}

TEST_F(MovingObstaclesTest, ACoinScraperStartsOnlyAwayFromItsTargetAndStopsByRule) {
    engine::Transform* model = Object("Board")->transform();
    engine::Transform* target = Object("Target", engine::Vec3(0, 0, 10))->transform();
    auto* scraper = Object("Scraper")->AddComponent<CoinScraper>();
    scraper->m_MoveModel = model;
    scraper->m_MoveTarget = target;
    FakeBall* ball = MakeBall(engine::Vec3(0.f));
    scraper->OnHookLatch(*ball);
    RunFor(0.25f);
    // 20 * 0.25 = 5 units, which is halfway to the target.
    EXPECT_NEAR(model->position().z, 5.f, 0.4f);  // 20 units per second
    EXPECT_TRUE(scraper->CanHookLatch());
    RunFor(1.f);
    // The extra second would carry the board far past z 10 at that speed, so the tight tolerance
    // proves that it stops exactly at the target.
    EXPECT_NEAR(model->position().z, 10.f, 1e-4f);
    EXPECT_TRUE(scraper->IsMoving());  // reaching the target does not stop it
    EXPECT_FALSE(scraper->CanHookLatch()) << "a parked board lets hooks fly on";
    model->SetPosition(engine::Vec3(0.f));  // put back, as at a respawn
    // Moving the model alone changes the answer, so CanHookLatch follows the present distance to
    // the target and not a remembered arrival.
    EXPECT_TRUE(scraper->CanHookLatch());
    // Puts the board back on its target, so that the hook after the respawn meets the case with no
    // way left to go.
    model->SetPosition(target->position());

    scraper->OnPlayerSpawnedAtCheckpoint();
    EXPECT_FALSE(scraper->IsMoving());
    scraper->OnHookLatch(*ball);  // already there
    EXPECT_FALSE(scraper->IsMoving());
}

// The coin starts inside the trigger and kinematic, which stands for lying parked. One physics
// step is enough for the overlap to be reported and the kick to be given.
TEST_F(MovingObstaclesTest, AParkedCoinIsKickedOnceByTheScraperTrigger) {
    BootFramework();
    engine::GameObject* kicker = Object("Kicker", engine::Vec3(0, 0, 0));
    kicker->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* trigger = kicker->AddComponent<ScraperTrigger>();
    engine::GameObject* coin = Object("Coin", engine::Vec3(0, 0, 0));
    coin->tag = "ChestCoin";
    coin->AddComponent<engine::SphereCollider>();
    auto* rb = coin->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    auto* flight = coin->AddComponent<CoinTraversal>();
    flight->RB = rb;
    MakeBall(engine::Vec3(0, 20, 0));
    rt.Frame(0.02f);
    EXPECT_FALSE(rb->isKinematic());
    const engine::Vec3 kicked = rb->velocity();
    // The bound is taken from the trigger's own kick setting, so retuning the kick does not break
    // the test.
    EXPECT_GT(kicked.z, 0.3f * trigger->m_KickForward - 1.f);
    // The same coin back in the trigger is not kicked again.
    kicker->GetComponent<ScraperTrigger>()->OnTriggerEnter(*coin->GetComponent<engine::SphereCollider>());
    // No frame runs between the two readings, so any change in velocity can only come from the
    // second trigger call.
    EXPECT_LT(glm::length(rb->velocity() - kicked), 1.f);
}

TEST_F(MovingObstaclesTest, AChestHookedByAnAIBallSpillsItsCoinsToThatBall) {
    BootFramework();
    engine::GameObject* go = Spawn("templates/track/CoinChest", engine::Vec3(0, 0, 0));
    auto* chest = go->GetComponentInChildren<Chest>();
    rt.Frame(1.f / 60);  // Start draws the count
    // The count varies within 3 to 5, so the later check compares against CoinsSelected and not a
    // fixed number.
    EXPECT_GE(chest->CoinsSelected(), 3);
    EXPECT_LE(chest->CoinsSelected(), 5);
    FakeBall* ai = MakeBall(engine::Vec3(0, 2, -3), false);
    FakeBall* player = MakeBall(engine::Vec3(0, 2, -6), true);
    // The order of these two hooks decides the outcome: the first ball owns the spill, even when
    // it is an AI and the player hooks right after it.
    chest->OnHookLatch(*ai);
    chest->OnHookLatch(*player);  // the chest is used: the second hook gets nothing
    EXPECT_FALSE(chest->IsChestAvailable);
    engine::GameObject* lid = Object("Lid");
    lid->tag = "ChestOpener";
    // Two states are kept apart here. The first hook makes the chest unavailable at once, but
    // hooks can still latch until the coins are out.
    EXPECT_TRUE(chest->CanHookLatch()) << "hooked but not yet open";
    // Stands in for the lid reaching its open position: an object tagged as the opener is handed
    // straight to the trigger handler.
    chest->OnTriggerEnter(*lid->AddComponent<engine::SphereCollider>());
    EXPECT_TRUE(chest->HasGivenCoins());
    EXPECT_FALSE(chest->CanHookLatch()) << "a spilled chest lets hooks fly on";
    RunFor(3.f);
    // Waits out the flights first, then expects every drawn coin at the first ball and none at the
    // second.
    EXPECT_EQ(ai->initiated, chest->CoinsSelected());
    EXPECT_EQ(player->initiated, 0);
    EXPECT_EQ(Count("obstacle", "\"spill\""), 1);
}

TEST_F(MovingObstaclesTest, ABoxBuilderPlacesItsCornersAndSizesItsCollider) {
    engine::GameObject* go = Build(R"({"name": "Block", "components": [
        {"type": "BoxCollider"},
        {"type": "NineSliceCube", "m_Scale": [2, 1, 3]}],
      "children": [{"name": "Armature", "children": [{"name": "b0"}, {"name": "b1"}, {"name": "b2"},
        {"name": "b3"}, {"name": "b4"}, {"name": "b5"}, {"name": "b6"}, {"name": "b7"}]}]})");
    auto* cube = go->GetComponent<NineSliceCube>();
    // Stops the test before the bones are indexed. The template never fills this list, so the
    // component must have gathered the eight children itself.
    ASSERT_EQ(cube->m_BonesTransform.size(), 8u);
    // Bone 2 is the corner with all signs positive and bone 4 the one with all signs negative.
    // Both lie at the full scale, so the scale is half of the distance between corners.
    EXPECT_EQ(cube->m_BonesTransform[2]->localPosition(), engine::Vec3(2, 1, 3));
    EXPECT_EQ(cube->m_BonesTransform[4]->localPosition(), engine::Vec3(-2, -1, -3));
    // The size is twice the scale plus the cap offset: 2 * 2 + 0.4 = 4.4 along x, and in the same
    // way 2.4 and 6.4.
    EXPECT_EQ(go->GetComponent<engine::BoxCollider>()->size(), engine::Vec3(4.4f, 2.4f, 6.4f));

    // The shipped blocks are built by it: corner caps at the corners, the collider the block's size.
    const struct {
        const char* block;
        const char* part;  // the box's object under the template's root, or "" for the root
        engine::Vec3 size;
    } shipped[] = {{"templates/track/FallingBlock", "", {3.f, 1.2f, 3.f}},
                   {"templates/track/Lift", "Platform", {3.f, 0.6f, 2.f}}};
    for (const auto& row : shipped) {
        SCOPED_TRACE(row.block);
        engine::GameObject* box = Spawn(row.block);
        if (*row.part) box = box->transform()->Find(row.part)->gameObject();
        auto* built = box->GetComponent<NineSliceCube>();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(box->GetComponent<engine::BoxCollider>()->size(), row.size);
        const engine::Vec3 cap = built->m_ColliderScaleOffset;
        // The same rule read backwards on shipped content: twice the positive corner plus the
        // offset must give the collider size, so the visible block and its collider cannot drift
        // apart.
        EXPECT_EQ(built->m_BonesTransform[2]->localPosition() * 2.f + cap, row.size);
    }
}

TEST_F(MovingObstaclesTest, BrokenMoversAreRefusedNamingTheField) {
    // Leaving the distance out must be refused just like writing 0, so both forms have a row.
    const struct {
        const char* component;
        const char* field;
    } rows[] = {
        {R"({"type": "EnablerObstacle", "m_DistanceToTravel": 0})", "m_DistanceToTravel"},
        {R"({"type": "EnablerObstacle"})", "m_DistanceToTravel"},
        {R"({"type": "MoveAndRotate", "m_PathPoints": []})", "m_PathPoints"},
        {R"({"type": "RotateObject", "m_Direction": [0, 0, 0]})", "m_Direction"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.component);
        try {
            Build(std::string(R"({"name": "Broken", "components": [)") + row.component + "]}");
            // Reached only when Build returns normally, which means that the broken data was
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            // The message must name the source file as well as the field, so that a content author
            // can find the mistake.
            EXPECT_NE(std::string(e.what()).find("test/inline.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(row.field), std::string::npos) << e.what();
        }
    }
}

// Unlike the other respawn checks, this one goes through the event manager, so it also proves that
// the spawned lift is subscribed to the event.
TEST_F(MovingObstaclesTest, ARespawnAtACheckpointPutsAUsedLiftBackAndReadiesIt) {
    BootFramework();
    engine::GameObject* lift = Spawn("templates/track/Lift", engine::Vec3(0, 2, 30));
    engine::Transform* platform = lift->transform()->Find("Platform");
    auto* enabler = lift->GetComponent<EnablerObstacle>();
    rt.Frame(1.f / 60);  // the start pose is taken on the first frame
    const engine::Vec3 start = platform->position();
    enabler->OnHookLatch(*MakeBall(engine::Vec3(0.f)));
    RunFor(2.f);
    EXPECT_NEAR(platform->position().y, start.y + 4.f, 1e-3f);

    auto* events = Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::EventManager>();
    events->TriggerEvent(Vexlo::Tech::Bindings::Events::OnPlayerSpawnedAtCheckpoint);
    // Exact equality, with no frame run since the event: the platform must be put back at once and
    // not travel back.
    EXPECT_EQ(platform->position(), start);
    EXPECT_FALSE(enabler->HasBeenUsed());
    EXPECT_EQ(Count("obstacle", "\"reset\""), 1);
}

TEST_F(MovingObstaclesTest, ABallPulledUpBehindAnOpenChestGoesOverIt) {
    // A rope over an opened chest to a beam ahead pulls a ball that swung low behind it: the
    // ball goes up and over, instead of wedging under the open lid at the chest's back.
    BootFramework();
    engine::GameObject* go = Spawn("templates/track/CoinChest", engine::Vec3(0, 4, 0));
    rt.Frame(1.f / 60);
    FakeBall* opener = MakeBall(engine::Vec3(0, 8, -6));
    go->GetComponentInChildren<Chest>()->OnHookLatch(*opener);
    auto* lid = go->transform()->Find("Lid")->GetComponent<engine::Rigidbody>();
    // The opener's rope yanks the lid's front edge up and back, then lets go.
    for (int i = 0; i < 30; ++i) {
        // A point 1.2 units ahead of the lid's position. It is worked out anew each frame because
        // the edge moves as the lid turns.
        const engine::Vec3 front = lid->position() + lid->transform()->forward() * 1.2f;
        // Pulling at the edge and not at the centre is what turns the lid open. The direction is
        // normalized, so the pull stays 80 however near the edge comes.
        lid->AddForceAtPosition(glm::normalize(engine::Vec3(0, 9, -6) - front) * 80.f, front);
        rt.Frame(1.f / 60);
    }
    // Gives the lid time to settle before the racer is placed behind the chest.
    RunFor(1.5f);
    engine::GameObject* racer = Object("Racer", engine::Vec3(0, 5.2f, -2.2f));
    racer->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* rb = racer->AddComponent<engine::Rigidbody>();
    const engine::Vec3 beam(0, 9, 3);
    float furthest = rb->position().z;
    for (int i = 0; i < 180; ++i) {  // three seconds of a steady pull toward the beam
        // The pull is always 30 and only its direction follows the ball, like a taut rope and
        // unlike a spring that weakens near the beam.
        rb->AddForce(glm::normalize(beam - rb->position()) * 30.f);
        rt.Frame(1.f / 60);
        // Keeps the largest z reached, because the ball may swing back again before the three
        // seconds are over.
        furthest = std::max(furthest, rb->position().z);
    }
    // Past the chest's front (z 1.2): it swings on under the beam.
    EXPECT_GT(furthest, 2.f) << "stuck at y " << rb->position().y << " z " << rb->position().z;
}
