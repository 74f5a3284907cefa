/*
 * Exercises the audio system from preset loading to the sound that reaches a device, mostly with
 * no device open. The fixture's Runtime captures events in memory, and several tests use that log
 * as proof that a sound was played, since Play returns 0 when there is no device. One test goes
 * through SDL's disk driver to inspect real mixed output. The last one writes broken presets into
 * a temporary content directory and checks the error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Restores SDL_AUDIODRIVER after a test that picks its own driver.
class AudioDriver {
public:
    // SDL reads this variable when its audio starts, so the object must be created before the
    // AudioSystem it is meant for. The old value is copied because setenv may invalidate the
    // pointer getenv returned.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // A variable that was unset or empty before ends up unset.
        if (m_old.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
        }
    }

private:
    std::string m_old;
};

// The log level is global, so the destructor puts Info back for the tests that follow. Each test
// gets its own Runtime, so event counts start afresh.
struct AudioSystemTest : ::testing::Test {
    AudioSystemTest() {
        Log::SetLevel(LogLevel::Off);
        rt.events().CaptureInMemory(true);
    }
    ~AudioSystemTest() override { Log::SetLevel(LogLevel::Info); }
    const std::vector<std::string>& events() { return rt.events().captured(); }
    Runtime rt;
};

// Matches a fragment anywhere in a line, so callers need not know the other fields of an event.
bool Logged(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(AudioSystemTest, EverySoundTheGameNamesIsANonSilentPreset) {
    AudioSystem audio(AudioSettings{.openDevice = false});
    const char* names[] = {"BallShoot",     "HookHit",        "GlassBreak",     "CoinJarOpen",
                           "SpinWheelOpen", "CoinCollection", "NonHookHit",     "WaterBedEnter",
                           "CoinConsume",   "HoopPass",       "SpinWheelSound", "TrampolineJump",
                           "PowerConsume",  "BallBreak"};
    for (const char* name : names) {
        const AudioClip* clip = audio.clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->sampleRate, 48000);
        double energy = 0.0;
        float peak = 0.f;
        for (float s : clip->samples) {
            // Checked first because a NaN would slip past the peak: std::max(peak, NaN) keeps
            // peak.
            ASSERT_TRUE(std::isfinite(s)) << name;
            energy += double(s) * s;
            peak = std::max(peak, std::abs(s));
        }
        // RMS shows that the clip is audible over its length, where one stray click would satisfy
        // a peak check. The 0.02 floor is about 34 dB below full scale.
        const double rms = std::sqrt(energy / clip->samples.size());
        EXPECT_GT(rms, 0.02) << name;
        EXPECT_LE(peak, 1.f) << name;
        EXPECT_GT(clip->Seconds(), 0.01f) << name;
        EXPECT_LT(clip->Seconds(), 2.f) << name;  // effects, not music
    }
}

TEST_F(AudioSystemTest, WithoutADeviceSoundsStillReachTheEventLog) {
    AudioDriver driver("no-such-driver");  // what a machine without a sound card looks like
    AudioSystem audio(AudioSettings{.openDevice = true});
    EXPECT_FALSE(audio.deviceOpen());
    // No voice starts, hence id 0, but the event is still written with the pitch asked for.
    EXPECT_EQ(audio.Play("HookHit", 1.f, 1.35f), 0u);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_NE(events()[0].find(R"("kind":"sound","name":"HookHit","pitch":1.35)"), std::string::npos)
        << events()[0];

    audio.SetMuted(true);
    audio.Play("HookHit");
    audio.Play("NoSuchSound");
    // Stopping an id that was never handed out has to be harmless too.
    audio.Stop(7);
    EXPECT_EQ(events().size(), 1u);  // muted and unknown sounds leave no trace
}

TEST_F(AudioSystemTest, HeadlessOpensNoDevice) {
    AudioSystem audio;
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_TRUE(audio.HasClip("BallShoot"));
}

TEST_F(AudioSystemTest, DiskDriverReceivesTheMixedSound) {
    // The process id keeps test runs that share the temporary directory apart.
    const fs::path file =
        fs::temp_directory_path() / ("tetherdash_audio_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        // Declared before the audio system, so destroyed after it. Leaving the scope also shuts
        // the audio system down before the file is read back.
        AudioDriver driver("disk");
        AudioSystem audio(AudioSettings{.openDevice = true, .bufferFrames = 256});
        ASSERT_TRUE(audio.deviceOpen());
        const VoiceId v = audio.Play("CoinCollection");
        EXPECT_NE(v, 0u);
        // The disk driver pulls buffers at playback pace; the clip lasts about 0.4 s.
        for (int i = 0; i < 100 && audio.IsPlaying(v); ++i) SDL_Delay(10);
        // The wait above gives up after 100 * 10 ms, about a second, so a voice that never ends
        // fails here instead of hanging the test.
        EXPECT_FALSE(audio.IsPlaying(v));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    fs::remove(file);
    unsetenv("SDL_DISKAUDIOFILE");
    float peak = 0.f;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    // 24000 floats are a quarter of a second of stereo at 48000 Hz, well under the clip's length.
    EXPECT_GT(samples.size(), 2u * 48000 / 4);
    EXPECT_GT(peak, 0.1f);
}

TEST_F(AudioSystemTest, AudioSourcePlaysOneShotsAtItsPitch) {
    // Registered with the runtime because the AudioSource is never handed the system directly.
    rt.AddSubsystem(std::make_unique<AudioSystem>());
    GameObject* go = GameObject::Create("Sounds");
    auto* source = go->AddComponent<AudioSource>();
    // The coin pitch climbs 0.05 a coin with no ceiling.
    for (int coin = 0; coin < 3; ++coin) {
        // Gives pitches 1, 1.05 and 1.1; the last is the one looked for in the log. The muted
        // fourth call must not add an event.
        source->SetPitch(1.f + 0.05f * coin);
        source->PlayOneShot("CoinCollection");
    }
    source->SetMute(true);
    source->PlayOneShot("CoinCollection");
    ASSERT_EQ(events().size(), 3u);
    EXPECT_TRUE(Logged(events(), R"("name":"CoinCollection","pitch":1.1)"));
}

TEST_F(AudioSystemTest, AudioSourceWithoutAnAudioSystemStillLogs) {
    GameObject* go = GameObject::Create("Sounds");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip("BallShoot");
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // The closing brace pins the pitch to exactly 1; without it 1.05 would match as well.
    EXPECT_TRUE(Logged(events(), R"("name":"BallShoot","pitch":1})"));
}

TEST(SoundPresetContent, BrokenPresetsNameTheFileAndPath) {
    Log::SetLevel(LogLevel::Off);
    // The message is a fragment the error must contain, mostly the JSON path of the bad value; the
    // last case asks only for the key's name.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"type": "SoundPreset", "layers": []})", "/layers: expected at least one layer"},
        {R"({"type": "SoundPreset", "layers": [{"length": 0}]})", "/layers/0/length"},
        {R"({"type": "SoundPreset", "layers": [{"wave": "Kazoo"}]})", "/layers/0/wave"},
        {R"({"type": "SoundPreset", "layers": [{"envelope": {"sustain": 2}}]})",
         "/layers/0/envelope/sustain"},
        {R"({"type": "SoundPreset", "layers": [{"pitch": 2}]})", "pitch"},
    };
    const fs::path dir = fs::temp_directory_path() / ("tetherdash_sounds_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded; each case overwrites the one before.
        std::ofstream(dir / "sounds" / "Bad.json") << c.json;
        Runtime rt(RuntimeOptions{.contentDir = dir.string()});
        try {
            AudioSystem audio;
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // rfind with position 0 is a starts-with test: the file name must lead the message.
            EXPECT_EQ(what.rfind("sounds/Bad.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    fs::remove_all(dir);
    Log::SetLevel(LogLevel::Info);
}
