// Floating in water: buoyancy by depth, damping, the water's drags while inside (counted over
// overlapping volumes), floaters on several points, bodies settling in a pool, the ball's splash.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UISystem.h"
#include "game/ball/Ball.h"
#include "game/track/BasicFluidInteractor.h"
#include "game/track/ComplexFluidInteractor.h"
#include "game/track/Fluid.h"
#include "tests/game/track/TrackFixture.h"

namespace {
constexpr float STEP = 0.02f;
}

struct FluidTest : TrackTest {
    // Water whose object (and surface) sits at `surface`; its trigger fills 4 units below.
    Fluid* Water(float surface, const std::string& name = "Water") {
        engine::GameObject* go = Object(name, engine::Vec3(0, surface, 0));
        go->SetLayer(4);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter(engine::Vec3(0, -2, 0));
        box->SetSize(engine::Vec3(20, 4, 20));
        auto* water = go->AddComponent<Fluid>();
        water->SurfaceTransform = go->transform();
        water->drag = water->angularDrag = 0.f;  // only buoyancy and damping act, unless a test sets them
        return water;
    }
    // A weightless, undamped body of volume 1 at `position`, with the interactor T.
    template <class T>
    T* Floater(const engine::Vec3& position) {
        engine::GameObject* go = Object("Floater", position);
        go->AddComponent<engine::BoxCollider>();
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetDrag(0.f);
        rb->SetAngularDrag(0.f);
        T* floater = go->AddComponent<T>();
        floater->dampeningFactor = 0.f;
        return floater;
    }
    engine::Rigidbody* Body(BaseFluidInteractor* f) { return f->GetComponent<engine::Rigidbody>(); }
};

TEST_F(FluidTest, BuoyancyGrowsWithDepthVolumeAndDensity) {
    const struct {
        float depth, density, customVolume;
        float force;  // upward, in newtons
    } rows[] = {
        {0.5f, 1.f, 0.f, 9.81f},  // volume 1 from the collider's bounds
        {1.f, 1.f, 0.f, 19.62f},  {0.5f, 2.f, 0.f, 19.62f},
        {0.5f, 1.f, 3.f, 29.43f}, {-0.5f, 1.f, 0.f, 0.f},  // above the surface: nothing
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.depth);
        Fluid* water = Water(10.f);
        water->density = row.density;
        auto* floater = Floater<BasicFluidInteractor>(engine::Vec3(0, 10.f - row.depth, 0));
        floater->customVolume = row.customVolume;
        rt.Frame(STEP);                                    // start, and the trigger reports the body inside
        if (row.depth < 0.f) floater->EnterFluid(*water);  // just above the volume's top
        ASSERT_EQ(floater->InFluidCount(), 1);
        engine::Rigidbody* rb = Body(floater);
        rb->SetVelocity(engine::Vec3(0.f));
        rb->SetPosition(engine::Vec3(0, 10.f - row.depth, 0));
        rt.Frame(STEP);
        EXPECT_NEAR(rb->velocity().y, row.force * STEP, 2e-3f);  // mass 1
        engine::DestroyImmediate(water->gameObject());
        engine::DestroyImmediate(floater->gameObject());
    }
}

TEST_F(FluidTest, OverlappingWaterKeepsItsDragUntilTheLastIsLeft) {
    Fluid* a = Water(-50.f, "A");
    Fluid* b = Water(-50.f, "B");
    a->drag = 4.f;
    b->drag = 6.f;
    auto* floater = Floater<BasicFluidInteractor>(engine::Vec3(0, 50, 0));
    engine::Rigidbody* rb = Body(floater);
    rb->SetDrag(0.25f);
    rt.Frame(STEP);  // air drag remembered at start
    floater->EnterFluid(*a);
    floater->EnterFluid(*b);
    floater->ExitFluid(*a);
    EXPECT_EQ(floater->InFluidCount(), 1);
    EXPECT_FLOAT_EQ(rb->drag(), 6.f);
    floater->ExitFluid(*b);
    EXPECT_FLOAT_EQ(rb->drag(), 0.25f);
    EXPECT_EQ(floater->CurrentFluid(), nullptr);
}

TEST_F(FluidTest, ABallLeavingWaterWhileAimingKeepsTheWaterDragUntilItLeavesAgain) {
    Fluid* water = Water(-50.f);
    water->drag = 5.f;
    FakeBall* ball = MakeBall(engine::Vec3(0, 50, 0));
    ball->gameObject()->AddComponent<engine::SphereCollider>();
    auto* rb = ball->gameObject()->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetDrag(0.5f);
    auto* floater = ball->gameObject()->AddComponent<BasicFluidInteractor>();
    rt.Frame(STEP);
    floater->EnterFluid(*water);
    ball->aiming = true;
    floater->ExitFluid(*water);
    EXPECT_FLOAT_EQ(rb->drag(), 5.f);
    ball->aiming = false;
    floater->EnterFluid(*water);
    floater->ExitFluid(*water);
    EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
}

TEST_F(FluidTest, FloatersUnderWaterEachPushAndShareTheDamping) {
    Fluid* water = Water(10.f);
    engine::GameObject* go = Object("Raft", engine::Vec3(0, 10, 0));
    go->AddComponent<engine::BoxCollider>();
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetDrag(0.f);
    rb->SetAngularDrag(0.f);
    auto* floater = go->AddComponent<ComplexFluidInteractor>();
    // Two floaters half a unit under the water, two above it, on a line through the centre.
    const float heights[] = {-0.5f, -0.5f, 0.5f, 0.5f};
    const float xs[] = {-1.f, 1.f, -1.f, 1.f};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* point = Object("Point");
        point->transform()->SetParent(go->transform(), false);
        point->transform()->SetLocalPosition(engine::Vec3(xs[i], heights[i], 0));
        floater->floaters.emplace_back(point->transform());
    }
    floater->dampeningFactor = 1.f;
    rt.Frame(STEP);
    ASSERT_EQ(floater->InFluidCount(), 1);
    rb->SetPosition(engine::Vec3(0, 10, 0));
    rb->SetVelocity(engine::Vec3(0, 0, 2));
    rb->SetAngularVelocity(engine::Vec3(0.f));
    rt.Frame(STEP);
    // Buoyancy 2 x 9.81 N up; damping 2 x (2 m/s x 1 / 4 x volume 1) against the motion.
    EXPECT_NEAR(rb->velocity().y, 2.f * 9.81f * STEP, 3e-3f);
    EXPECT_NEAR(rb->velocity().z, 2.f - 2.f * 0.5f * STEP, 3e-3f);
    (void)water;
}

TEST_F(FluidTest, BodiesInAPoolSettleBetweenTheirFloatersLimits) {
    engine::GameObject* pool = Spawn("templates/track/Pool", engine::Vec3(0, 3, 0));
    engine::Transform* log = pool->transform()->Find("FloatingLog");
    engine::Transform* crate = pool->transform()->Find("FloatingCrate");
    RunFor(8.f, STEP);
    const float surface = 3.f;
    // The log rides with its floaters under the water line and its top above it.
    for (const char* name : {"FloaterA", "FloaterB", "FloaterC", "FloaterD"}) {
        SCOPED_TRACE(name);
        const float y = log->Find(name)->position().y;
        EXPECT_LT(y, surface);
        EXPECT_GT(y, surface - 1.f);
    }
    EXPECT_GT(log->position().y + 0.5f, surface);
    EXPECT_LT(glm::length(log->GetComponent<engine::Rigidbody>()->velocity()), 0.3f);
    EXPECT_LT(crate->position().y, surface);
    EXPECT_GT(crate->position().y, surface - 0.7f);
    EXPECT_GE(Lines("water").size(), 2u);  // both entered

    // At rest afloat the log sleeps where it floats (the crate drifts on the turbulence); a knock
    // wakes it and it bobs back up to the same line.
    auto* logBody = log->GetComponent<engine::Rigidbody>();
    RunFor(4.f, STEP);
    EXPECT_TRUE(logBody->IsSleeping());
    EXPECT_FALSE(crate->GetComponent<engine::Rigidbody>()->IsSleeping());
    const float floating = log->position().y;
    logBody->AddForce(engine::Vec3(0.f, -6.f, 0.f), engine::ForceMode::Impulse);
    RunFor(0.3f, STEP);
    EXPECT_LT(log->position().y, floating - 0.1f);
    RunFor(8.f, STEP);
    EXPECT_NEAR(log->position().y, floating, 0.1f);
}

TEST_F(FluidTest, TurbulencePhasesTakeFromTheLevelsRandomStreamOnlyWhenAskedTo) {
    // A body that draws at its first water takes nothing from the stream while it stays dry,
    // so adding one to a level without water leaves that level's draws as they were.
    const struct {
        bool atAwake, turbulence;
        int drawnAtAwake, drawnAtFirstWater;
    } rows[] = {
        {true, false, 6, 0},
        {true, true, 6, 0},
        {false, false, 0, 0},
        {false, true, 0, 6},
    };
    Fluid* water = Water(-50.f);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.atAwake << row.turbulence);
        // How many draws the stream has made since `before` (-1: more than 12).
        auto drawnSince = [&](engine::Random probe) {
            for (int n = 0; n <= 12; ++n, probe.NextU32()) {
                engine::Random a = probe, b = rt.random();
                if (a.NextU32() == b.NextU32() && a.NextU32() == b.NextU32()) return n;
            }
            return -1;
        };
        engine::GameObject* go = Object("Floater", engine::Vec3(0, 50, 0));
        go->SetActive(false);
        auto* floater = go->AddComponent<BasicFluidInteractor>();
        floater->drawPhasesAtAwake = row.atAwake;
        floater->simulateWaterTurbulence = row.turbulence;
        engine::Random before = rt.random();
        go->SetActive(true);  // Awake
        EXPECT_EQ(drawnSince(before), row.drawnAtAwake);
        before = rt.random();
        floater->EnterFluid(*water);
        floater->ExitFluid(*water);
        floater->EnterFluid(*water);  // the second water draws nothing more
        EXPECT_EQ(drawnSince(before), row.drawnAtFirstWater);
        engine::DestroyImmediate(go);
    }
}

TEST_F(FluidTest, BrokenWaterIsRefusedNamingTheField) {
    const struct {
        const char* component;
        const char* field;
    } rows[] = {
        {R"({"type": "Fluid"})", "SurfaceTransform"},
        {R"({"type": "Fluid", "SurfaceTransform": null})", "SurfaceTransform"},
        {R"({"type": "ComplexFluidInteractor", "floaters": []})", "floaters"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.component);
        try {
            Build(std::string(R"({"name": "Broken", "components": [)") + row.component + "]}");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(row.field), std::string::npos) << e.what();
        }
    }
}

struct BallInWaterTest : TrackTest {
    BallInWaterTest() {
        rt.AddSubsystem(std::make_unique<engine::InputSystem>());
        rt.AddSubsystem(std::make_unique<engine::UISystem>());
    }
};

TEST_F(BallInWaterTest, TheBallSplashesOnTheWaterLineAndFloats) {
    BootFramework();
    Spawn("templates/track/Pool", engine::Vec3(0, 0, 0));
    engine::GameObject* rig = Spawn("templates/ball/Ball");
    Ball* ball = rig->GetComponentInChildren<Ball>();
    ball->transform()->SetPosition(engine::Vec3(0, 6, 0));
    rt.Frame(1.f / 60);
    ball->MarkReadyForGame();
    RunFor(4.f);
    int splashes = 0;
    for (const std::string& line : Lines("water"))
        if (line.find("\"splash\"") != std::string::npos) {
            ++splashes;
            EXPECT_NE(line.find("\"pos\":[0,0,"), std::string::npos) << line;
        }
    EXPECT_EQ(splashes, 1);
    EXPECT_GT(ball->transform()->position().y, -1.5f);  // held up, not on the pool's floor at -3
}
