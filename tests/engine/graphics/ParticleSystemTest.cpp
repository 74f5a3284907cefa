/*
 * Plays particle effects under a fixed time step and checks their counts, motion, random
 * behaviour, reuse and errors. Effects come either from named presets through Spawn or from
 * presets built in code and put on a component by hand. The first are driven by whole Runtime
 * frames, the second by calling Simulate directly, which gives exact control over time. A preset
 * has to be set before Play, since Play fires the bursts due at time 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/NamedEffects.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs whole frames until the time is covered, so it rounds up: 0.11 s is 6.6 frames and takes 7.
// The end of the run may therefore lie up to about a frame late.
void RunFor(Runtime& rt, float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) rt.Frame(1.f / 60.f);
}

TEST(ParticleSystem, EveryNamedEffectShowsOnItsFirstFrameAndOneShotsEndThemselves) {
    // The lambda confines the Runtime used for listing, so it is gone before the loop creates its
    // own.
    const std::vector<std::string> names = [] {
        Runtime rt;
        return NamedParticleEffects(rt);
    }();
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // A new Runtime for each effect keeps particles and objects of one from affecting the
        // next.
        Runtime rt;
        ParticleSystem* ps = ParticleSystem::Spawn(name, Vec3(1, 2, 3));
        ASSERT_NE(ps, nullptr) << name;
        // The Ref turns false once the object is destroyed, which the raw component pointer cannot
        // show. It is therefore tested before ps is used again.
        Ref<GameObject> go(ps->gameObject());
        rt.Frame(1.f / 60.f);
        ASSERT_TRUE(go) << name;
        EXPECT_GT(ps->particleCount(), 0u) << name;
        const ParticlePreset& p = *ps->preset;
        EXPECT_LE(ps->particleCount(), static_cast<size_t>(p.maxParticles)) << name;
        // The longest a one-shot can last: the delay, the emission period, then the full life of a
        // particle born at its very end. lifetime.y is the upper bound of the range, and 0.1 s is
        // slack for frame rounding.
        RunFor(rt, p.startDelay + p.duration + p.lifetime.y + 0.1f);
        if (p.looping) {
            ASSERT_TRUE(go) << name << " loops until stopped";
            // A plain Stop ends emission but lets living particles finish, so one more maximum
            // lifetime must pass before the object goes.
            ps->Stop();
            RunFor(rt, p.lifetime.y + 0.1f);
        }
        EXPECT_FALSE(go) << name << " should destroy itself when its particles are gone";
    }
}

TEST(ParticleSystem, GravityDragAndShapeMoveParticlesAsThePresetSays) {
    Runtime rt;
    auto preset = std::make_shared<ParticlePreset>();
    // One burst of 50 at time 0. The lifetime and speed below use equal minimum and maximum, which
    // leaves nothing random in the expected positions.
    preset->bursts = {{0.f, 50}};
    preset->lifetime = Vec2(10.f);
    preset->startSpeed = Vec2(4.f);
    preset->shape = ParticleShape::Cone;
    preset->angle = 0.f;  // straight up the emitter's +y
    preset->radius = 0.f;
    preset->gravity = 1.f;
    auto* go = GameObject::Create("fx");
    go->transform()->SetEulerAngles(Vec3(0, 0, -90));  // +y turned to world +x
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->preset = AssetRef<ParticlePreset>(preset);
    ps->Play();
    // No time has been simulated yet, so the burst at time 0 must come from Play itself.
    ASSERT_EQ(ps->particleCount(), 50u);
    ps->Simulate(0.5f);
    for (const auto& q : ps->particles()) {
        EXPECT_NEAR(q.position.x, 2.f, 1e-3f);  // 4 units/s along the turned axis
        // Gravity works along the world's y, not the turned emitter's: 0.5 s gives -9.81 * 0.5 =
        // -4.905.
        EXPECT_NEAR(q.velocity.y, -9.81f * 0.5f, 1e-3f);
    }
    // Playing again restarts the cycle: the burst fires once more.
    ps->Play();
    // Play does not clear what is alive, and a 10 s lifetime keeps the first 50, so the count is
    // 50 + 50.
    EXPECT_EQ(ps->particleCount(), 100u);
    // Passing true removes the living particles as well, unlike the plain Stop used for looping
    // effects.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
    // Emit has to work on a stopped system, adding exactly the number asked for.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3u);
}

TEST(ParticleSystem, ContinuousRateLoopingBurstsAndTheCap) {
    Runtime rt;
    auto preset = std::make_shared<ParticlePreset>();
    preset->duration = 0.5f;
    preset->looping = true;
    preset->rateOverTime = 20.f;
    preset->bursts = {{0.25f, 5}};
    // Far longer than the test, so no particle dies and the count equals the number emitted.
    preset->lifetime = Vec2(100.f);
    preset->maxParticles = 1000;
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->preset = AssetRef<ParticlePreset>(preset);
    ps->Play();
    for (int i = 0; i < 100; ++i) ps->Simulate(0.02f);  // two seconds: four cycles
    // 100 steps of 0.02 s make 2 s: 20 per second gives 40, and a burst of 5 in each of four 0.5 s
    // cycles gives 20. One particle of leeway absorbs rounding in the time steps.
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 40.0 + 4 * 5, 1.0);
    // Lowered on the shared preset while the system plays, to a value below the number already
    // alive.
    preset->maxParticles = 45;
    for (int i = 0; i < 100; ++i) ps->Simulate(0.02f);
    EXPECT_LE(ps->particleCount(), 60u);  // never grows once over the cap
    const size_t capped = ps->particleCount();
    // A full cycle, which without the cap would add 10 from the rate and 5 from the burst.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), capped);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    // Each call builds its own Runtime from the seed, so nothing carries over from one run to the
    // next. Positions are compared exactly, without tolerance.
    const auto positions = [](uint64_t seed) {
        RuntimeOptions o;
        o.seed = seed;
        Runtime rt(o);
        ParticleSystem* ps = ParticleSystem::Spawn("Confetti", Vec3(0));
        RunFor(rt, 0.3f);
        std::vector<Vec3> out;
        for (const auto& q : ps->particles()) out.push_back(q.position);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST(ParticleSystem, AFinishedCopyComesBackForTheNextEffectAndPlaysLikeANewOne) {
    // Both runs play a one-shot to its end, then the same effect again: the pooled run gets the
    // first copy back, the other builds a new object by hand. The particles must not tell them apart.
    const auto second = [](bool pooled, const void** firstCopy, const void** secondCopy) {
        Runtime rt;
        ParticleSystem* first = ParticleSystem::Spawn("HookHit", Vec3(0));
        *firstCopy = first;
        // Both runs play this first effect in full, so they reach the second with the same random
        // numbers used up.
        RunFor(rt, 2.f);
        ParticleSystem* ps = nullptr;
        if (pooled) {
            ps = ParticleSystem::Spawn("HookHit", Vec3(1, 2, 3));
        } else {
            GameObject* go = GameObject::Create("HookHit");
            go->transform()->SetPosition(Vec3(1, 2, 3));
            ps = go->AddComponent<ParticleSystem>();
            // Set by hand to match a spawned effect, and before Play, like the preset.
            ps->stopAction = ParticleStopAction::Destroy;
            ps->preset = AssetRef<ParticlePreset>(ParticleSystem::LoadPreset("HookHit"));
            ps->Play();
        }
        *secondCopy = ps;
        RunFor(rt, 0.1f);
        std::vector<Vec3> out;
        for (const auto& q : ps->particles()) out.push_back(q.position);
        return out;
    };
    const void *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    const std::vector<Vec3> pooled = second(true, &a, &b);
    const std::vector<Vec3> built = second(false, &c, &d);
    EXPECT_EQ(a, b);  // the finished copy came back
    // Two empty lists would also compare equal, so this gives the next check its meaning.
    EXPECT_FALSE(pooled.empty());
    EXPECT_EQ(pooled, built);
}

// The parameter pairs a preset's JSON with the word its error must contain.
class BrokenPresetTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BrokenPresetTest, StopsWithTheFileThePathAndWhatWasExpected) {
    const fs::path dir = fs::temp_directory_path() / ("td_particles_" + std::to_string(::getpid()));
    fs::create_directories(dir / "particles");
    // The stream is a temporary, so the file is closed before the Runtime below looks for it.
    std::ofstream(dir / "particles" / "Bad.json") << GetParam().first;
    RuntimeOptions o;
    o.contentDir = dir.string();
    Runtime rt(o);
    try {
        ParticleSystem::Spawn("Bad", Vec3(0));
        ADD_FAILURE() << "a broken preset loaded: " << GetParam().first;
    } catch (const ContentError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("particles/Bad.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().second), std::string::npos) << msg;
    }
    // The message checks are EXPECTs, which do not leave the test, so the folder is removed even
    // when one fails.
    fs::remove_all(dir);
}

// Covers an unknown shape, a range whose minimum exceeds its maximum, an unknown texture, an empty
// colour list and a count that is not a number. The last must be reported under bursts, the key
// that holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPresetTest,
    ::testing::Values(std::make_pair(R"({"type": "ParticlePreset", "shape": "Cube"})", "Cube"),
                      std::make_pair(R"({"type": "ParticlePreset", "lifetime": [2, 1]})", "lifetime"),
                      std::make_pair(R"({"type": "ParticlePreset", "texture": "builtin/nope"})", "texture"),
                      std::make_pair(R"({"type": "ParticlePreset", "startColors": []})", "startColors"),
                      std::make_pair(R"({"type": "ParticlePreset", "bursts": [{"count": "many"}]})",
                                     "bursts")));

TEST(ParticleSystem, AnUnknownEffectNameIsAContentError) {
    Runtime rt;
    // Here no file exists for the name at all, yet the error type is the same as for a broken
    // preset.
    EXPECT_THROW(ParticleSystem::Spawn("NoSuchEffect", Vec3(0)), ContentError);
}

}  // namespace
