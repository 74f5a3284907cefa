// Named particle effects: where copies go, which ones play, delayed plays in game time, and
// names without a configuration.
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/ParticleManager.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;
using Particles = Bindings::Particles;

namespace {
// Only Confetti and HookHit are configured. Confetti carries an offset of one unit up, so a test
// can tell an applied offset from a lost one, and BombBlast stays out on purpose for the test of
// an unconfigured effect.
struct ParticleManagerTest : PresentationTest {
    void SetUp() override {
        PresentationTest::SetUp();
        particles =
            Build(R"({"name": "Fx", "components": [{"type": "ParticleManager", "particlesConfiguration": [
            {"particle": "Confetti", "particleSystem": "particles/Confetti", "positionOffset": [0, 1, 0]},
            {"particle": "HookHit", "particleSystem": "particles/HookHit"}]}]})")
                ->GetComponent<ParticleManager>();
        // The framework registry is not booted in this fixture, so the manager has to be
        // initialised by hand before a test uses it.
        particles->Init();
    }
    ParticleManager* particles = nullptr;
};
}  // namespace

TEST_F(ParticleManagerTest, PlayedCopiesStandAtTheOffsetPositionAndPlay) {
    // The configured offset is added to the given position: (2, 3, 4) + (0, 1, 0) = (2, 4, 4).
    engine::ParticleSystem* ps =
        particles->PlayParticle(Particles::Confetti, {2.f, 3.f, 4.f}, std::nullopt, engine::Vec3(2.f));
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->transform()->position(), engine::Vec3(2.f, 4.f, 4.f));
    EXPECT_EQ(ps->transform()->localScale(), engine::Vec3(2.f));
    EXPECT_EQ(ps->gameObject()->name, "Confetti");
    ASSERT_EQ(Lines("particle").size(), 1u);
    EXPECT_NE(Lines("particle")[0].find(R"("name":"Confetti")"), std::string::npos);
    // The copy ends itself once its particles are gone.
    engine::Ref<engine::ParticleSystem> copy(ps);
    // The raw pointer must not be used after this run; only the Ref can tell that its target is
    // gone.
    RunFor(5.f);
    EXPECT_FALSE(copy);
}

TEST_F(ParticleManagerTest, SpawnedCopiesSitUnderTheirParentWithoutPlaying) {
    auto* parent = engine::GameObject::Create("Ball");
    parent->transform()->SetPosition({10.f, 0.f, 0.f});
    engine::ParticleSystem* ps =
        particles->SpawnParticle(Particles::Confetti, parent->transform(), {0.f, 0.f, 1.f});
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->transform()->parent(), parent->transform());
    // Configured offset and given position add up in the parent's space, (0, 1, 0) + (0, 0, 1),
    // and the parent at x = 10 shifts the world position.
    EXPECT_EQ(ps->transform()->localPosition(), engine::Vec3(0.f, 1.f, 1.f));
    EXPECT_EQ(ps->transform()->position(), engine::Vec3(10.f, 1.f, 1.f));
}

TEST_F(ParticleManagerTest, DelayedPlayWaitsGameTime) {
    rt.time().timeScale = 0.5f;
    particles->PlayParticleAfter(Particles::HookHit, {0.f, 0.f, 0.f}, 0.5f);
    RunFor(0.9f);  // 0.45 s of game time
    EXPECT_TRUE(Lines("particle").empty());
    // Now 1.1 s of real time have passed, or 0.55 s of game time, which is past the 0.5 s delay.
    RunFor(0.2f);
    EXPECT_EQ(Lines("particle").size(), 1u);
}

TEST_F(ParticleManagerTest, UnconfiguredEffectIsReportedAndNothingSpawns) {
    ::testing::internal::CaptureStderr();
    // SetUp turned logging off, so without this level the message would never reach the captured
    // stream.
    engine::Log::SetLevel(engine::LogLevel::Error);
    EXPECT_EQ(particles->PlayParticle(Particles::BombBlast, {0.f, 0.f, 0.f}), nullptr);
    EXPECT_EQ(particles->SpawnParticle(Particles::BombBlast, nullptr, {0.f, 0.f, 0.f}), nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no particlesConfiguration entry with a preset for BombBlast"), std::string::npos)
        << err;
    EXPECT_TRUE(Lines("particle").empty());
}
