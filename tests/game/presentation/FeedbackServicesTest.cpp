// Sound and vibration through the player's switches: what plays, what is dropped, and the
// haptic cool-down measured in real time.
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/SettingsManager.h"
#include "game/presentation/SoundManager.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;
using Sounds = Bindings::Sounds;

namespace {
// Plays sounds and haptics through the framework's managers and counts the lines they leave in the
// event log, which stand for what was really played. The settings manager holds the two switches
// that the others obey. SetUp runs one frame before the test starts, and that order matters: the
// haptic manager remembers its switch as it is in that frame, so a later change reaches some calls
// and not others.
struct FeedbackTest : PresentationTest {
    void SetUp() override {
        PresentationTest::SetUp();
        BootFramework();
        settings = Manager<SettingsManager>();
        sound = Manager<SoundManager>();
        haptics = Manager<HapticManager>();
        ASSERT_TRUE(settings && sound && haptics);
        rt.Frame(1.f / 60);  // first frame: the haptic manager caches the switch
    }
    SettingsManager* settings = nullptr;
    SoundManager* sound = nullptr;
    HapticManager* haptics = nullptr;
};
}  // namespace

TEST_F(FeedbackTest, SwitchesGateTheirOwnFeedbackOnly) {
    struct Case {
        bool playSound, playHaptic;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        settings->SetCanPlaySound(c.playSound);
        settings->SetCanPlayHaptik(c.playHaptic);
        // The captured lines pile up over the whole test, so each case compares with the count
        // taken just before it.
        const size_t soundsBefore = Lines("sound").size(), hapticsBefore = Lines("haptic").size();
        // One call to each form of PlayAudio, so the switch is shown to gate both; hence two lines
        // or none.
        sound->PlayAudio(Sounds::HookHit, false);
        sound->PlayAudio(Sounds::CoinCollection, 1.3f, 0.5f);
        haptics->PlayHaptic(HapticTypes::MediumImpact);
        RunFor(0.2f);  // past the cool-down, for the next case
        EXPECT_EQ(Lines("sound").size() - soundsBefore, c.playSound ? 2u : 0u) << c.playSound << c.playHaptic;
        EXPECT_EQ(Lines("haptic").size() - hapticsBefore, c.playHaptic ? 1u : 0u)
            << c.playSound << c.playHaptic;
    }
}

TEST_F(FeedbackTest, SoundsPlayOnTheSharedSourceAtTheirPitch) {
    // Leaves the shared source at pitch 1.5, which the next sound would inherit if nothing set it
    // back.
    sound->PlayAudio(Sounds::GlassBreak, 1.5f, 0.8f);
    sound->PlayAudio(Sounds::BallShoot, true);
    const auto lines = Lines("sound");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("name":"GlassBreak","pitch":1.5)"), std::string::npos) << lines[0];
    // The bool form resets pitch to 1 before its one-shot.
    EXPECT_NE(lines[1].find(R"("name":"BallShoot","pitch":1)"), std::string::npos) << lines[1];
}

TEST_F(FeedbackTest, MissingOrEmptyClipsAndTheKillSwitchPlayNothing) {
    sound->audioConfiguration = {{Sounds::HookHit, ""}, {Sounds::HoopPass, "HoopPass"}};
    // Run again so that the manager takes up the list that has just replaced its old one.
    sound->Init();
    sound->PlayAudio(Sounds::HookHit, false);  // configured with an empty clip: skipped
    ::testing::internal::CaptureStderr();
    engine::Log::SetLevel(engine::LogLevel::Error);
    sound->PlayAudio(Sounds::BallBreak, false);  // not configured: reported, nothing plays
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no audioConfiguration entry for BallBreak"), std::string::npos) << err;
    EXPECT_TRUE(Lines("sound").empty());

    // This copy has a source of its own and an entry for HoopPass, so its silence cannot be put
    // down to missing setup.
    Build(R"({"name": "Silenced", "components": [{"type": "AudioSource"},
             {"type": "SoundManager", "m_DisableSound": true, "m_AudioSource": ".",
              "audioConfiguration": [{"sound": "HoopPass", "audioClip": "HoopPass"}]}]})")
        ->GetComponent<SoundManager>()
        ->Init();
    // The search finds both managers and each is asked for the same sound, yet only one line may
    // appear.
    for (SoundManager* s : rt.FindObjectsOfType<SoundManager>()) s->PlayAudio(Sounds::HoopPass, false);
    // Only the registered manager plays; the silenced copy does not.
    EXPECT_EQ(Lines("sound").size(), 1u);
}

TEST_F(FeedbackTest, HapticCoolDownIsFifteenHundredthsOfRealTime) {
    struct Case {
        float gap;
        float timeScale;
        size_t expected;
    };
    // Slow motion does not stretch the cool-down: it is measured in real time.
    for (const Case c : {Case{0.1f, 1.f, 1}, Case{0.2f, 1.f, 2}, Case{0.2f, 0.1f, 2}, Case{0.1f, 0.1f, 1}}) {
        rt.time().timeScale = c.timeScale;
        // Lets the cool-down from the previous case run out, so the first haptic below is
        // accepted.
        RunFor(0.5f);
        const size_t before = Lines("haptic").size();
        haptics->PlayHaptic(HapticTypes::LightImpact);
        RunFor(c.gap);
        // After a gap of 0.1 s this one falls inside the 0.15 s cool-down and is dropped, leaving
        // 1. After 0.2 s it plays, making 2, even at scale 0.1, where only 0.02 s of game time has
        // gone by.
        haptics->PlayHaptic(HapticTypes::LightImpact);
        EXPECT_EQ(Lines("haptic").size() - before, c.expected) << "gap " << c.gap << " scale " << c.timeScale;
    }
}

TEST_F(FeedbackTest, TransientsFollowTheSwitchAsItWasAtTheFirstFrameAndHaveNoCoolDown) {
    settings->SetCanPlayHaptik(false);
    // The switch was on in the first frame, so turning it off now does not stop transients. The
    // second follows at once and still plays.
    haptics->PlayTansientHaptic(0.5f, 0.5f);
    haptics->PlayTansientHaptic(0.5f, 0.5f);
    EXPECT_EQ(Lines("haptic").size(), 2u);
    // PlayHaptic looks at the switch as it is now, so this call adds nothing to the two lines.
    haptics->PlayHaptic(HapticTypes::HeavyImpact);
    EXPECT_EQ(Lines("haptic").size(), 2u);
}

// Does without the fixture and makes a bare runtime, so that no haptics service is there.
TEST(HapticDevice, WithoutAHapticsServiceNothingVibrates) {
    engine::Runtime rt;
    rt.events().CaptureInMemory(true);
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
    // Gives the haptic manager its first frame, as the fixture does for the other tests.
    rt.Frame(1.f / 60);
    auto* haptics = VexloSDK::Instance()->GetManager<HapticManager>();
    ASSERT_NE(haptics, nullptr);
    haptics->PlayHaptic(HapticTypes::LightImpact);
    haptics->PlayTansientHaptic(1.f, 1.f);
    for (const std::string& line : rt.events().captured())
        EXPECT_EQ(line.find("\"haptic\""), std::string::npos) << line;
    // A haptic that could not be played does not start the cool-down.
    EXPECT_TRUE(haptics->isCooledDown());
}
