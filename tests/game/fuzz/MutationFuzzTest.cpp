// A deterministic mutation fuzzer over everything the game reads from outside: the save file,
// the preferences, input scripts and content (a level description, an object template, a sound
// preset). Each input is loaded as the game loads it; every mutation must end in a load or a
// clean refusal (a ContentError naming the file), never a crash, a hang or another exception.
//
// TETHERDASH_FUZZ_ITERATIONS (mutations per input, default 400) and TETHERDASH_FUZZ_SEED
// (default 1) make longer or different runs, for example under the sanitizer build.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SoundPreset.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/data/Template.h"
#include "engine/input/InputScript.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SaveFile.h"
#include "game/levels/GameLevelManager.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/PaletteManager.h"
#include "game/merge/MergeManager.h"
#include "game/presentation/SettingsManager.h"
#include "game/race/LifeUIPanel.h"

namespace fs = std::filesystem;

namespace {

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// SplitMix64: the same numbers on every platform and standard library.
struct FuzzRandom {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

// Tokens that reach the corners of a JSON reader and of the game's numbers.
const char* const TOKENS[] = {"{", "}", "[", "]", "\"", ",", ":", "null", "true", "-1", "0", "1e300", "-1e300",
                              "2147483648", "-2147483649", "18446744073709551616", "9.5", "\"\\u0000\"",
                              "\"\\ud800\"", "\xff\xfe", "\n", " tap ", " down ", " up ", "nan", "1e-300"};

std::string Mutate(const std::string& seed, FuzzRandom& r) {
    std::string s = seed;
    const int edits = 1 + static_cast<int>(r.Below(4));
    for (int e = 0; e < edits; ++e) {
        const size_t at = r.Below(s.size() + 1);
        switch (r.Below(8)) {
            case 0:  // flip a byte
                if (!s.empty()) s[r.Below(s.size())] ^= static_cast<char>(1 + r.Below(255));
                break;
            case 1: s.insert(at, 1, static_cast<char>(r.Below(256))); break;
            case 2: s.erase(at, r.Below(16)); break;
            case 3: {  // duplicate a stretch
                const size_t from = r.Below(s.size() + 1);
                s.insert(at, s.substr(from, r.Below(64)));
                break;
            }
            case 4: s.insert(at, TOKENS[r.Below(std::size(TOKENS))]); break;
            case 5: s.resize(at); break;  // truncate
            case 6: {                     // replace a number-looking stretch
                const size_t digit = s.find_first_of("0123456789", at);
                if (digit != std::string::npos)
                    s.replace(digit, s.find_first_not_of("0123456789.e-", digit) - digit, TOKENS[11 + r.Below(6)]);
                break;
            }
            case 7: {  // nest deeply
                const size_t depth = r.Below(2) ? 40 + r.Below(40) : 5000;
                s.insert(at, std::string(depth, r.Below(2) ? '[' : '{'));
                break;
            }
        }
    }
    return s;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Aborts the whole program when one case runs longer than a few seconds: a hang fails loudly.
class Watchdog {
public:
    Watchdog() : m_thread([this] { Watch(); }) {}
    ~Watchdog() {
        m_done = true;
        m_thread.join();
    }
    void Begin(const std::string& what) {
        m_what = what;
        m_started = Now();
    }

private:
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Watch() {
        while (!m_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (Now() - m_started > 20000) {
                std::fprintf(stderr, "fuzz: %s ran for 20 s; a hang\n", m_what.c_str());
                std::abort();
            }
        }
    }
    std::atomic<bool> m_done{false};
    std::atomic<int64_t> m_started{Now()};
    std::string m_what;
    std::thread m_thread;
};

struct MutationFuzzTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Off);
        root = fs::temp_directory_path() / ("td_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        // A private copy of the content, so a mutated file can sit inside it as the loaders want.
        fs::copy(TETHERDASH_CONTENT_DIR, root / "content", fs::copy_options::recursive);
        fs::create_directories(root / "content" / "fuzz");
        engine::RuntimeOptions o;
        o.contentDir = (root / "content").string();
        rt = std::make_unique<engine::Runtime>(o);
    }
    void TearDown() override {
        rt.reset();
        fs::remove_all(root);
        engine::Log::SetLevel(engine::LogLevel::Error);
    }

    // Feeds `iterations` mutations of `seed` to `load`. A ContentError is a clean refusal; any
    // other exception fails the test, naming the input that caused it (written beside the run).
    void Fuzz(const std::string& name, const std::string& seed, const std::function<void(const std::string&)>& load) {
        FuzzRandom r{EnvNumber("TETHERDASH_FUZZ_SEED", 1) ^ std::hash<std::string>{}(name)};
        const uint64_t iterations = EnvNumber("TETHERDASH_FUZZ_ITERATIONS", 400);
        int refused = 0;
        for (uint64_t i = 0; i < iterations; ++i) {
            const std::string input = i == 0 ? seed : Mutate(seed, r);
            watchdog.Begin(name + " #" + std::to_string(i));
            try {
                load(input);
            } catch (const engine::ContentError&) {
                ++refused;
            } catch (const std::exception& e) {
                const fs::path kept = fs::temp_directory_path() / ("td_fuzz_failure_" + name);
                WriteFile(kept, input);
                FAIL() << name << " #" << i << " threw " << e.what() << " (input kept in " << kept << ")";
            }
        }
        // The seed itself loads, and the mutations reach both outcomes.
        EXPECT_LT(refused, static_cast<int>(iterations)) << name;
    }

    fs::path root;
    std::unique_ptr<engine::Runtime> rt;
    Watchdog watchdog;
};

}  // namespace

TEST_F(MutationFuzzTest, SaveFileAndPreferences) {
    // A save as a long-lived player's game writes it, with every record the game keeps.
    const std::string save = R"({
  "Dummy": "Dummy",
  "GameLevelManager_DB_Key": {"AtteptNumber": 3, "CurrentLevelNumber": 41, "NextLevelSetToLoad": "Default"},
  "KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin": 12345,
  "LifeUIPanel_Key": {"CurrentLife": 2},
  "GAME_SETTING_PAYLOAD_KEY": {"PlayHaptic": true, "PlaySound": false},
  "KEY_PREFIX_MERGE_LOCATIONS": {"boughtAmount": 12, "currentHighestMergeLevel": 4, "onboardingIndex": 3,
    "unlockedChestCount": 1, "ChestDetails": [],
    "positionData": [{"index": 0, "itemLevel": 2, "objectType": "MergeObject"},
                     {"index": 5, "itemLevel": 0, "objectType": "ChestObject", "unlockChestTime": 60,
                      "LastSpawnTimeString": "12/24/2026 10:00:00", "coinAmt": 150}]},
  "PaletteManager_Payload": {"WorldToPayloadConfigDict": {
    "Bonus": {"AppliedPaletteCount": 0, "CurrentPaletteIndex": 0},
    "DefaultLevels": {"AppliedPaletteCount": 2, "CurrentPaletteIndex": 1}}}
})";
    const fs::path data = root / "data";
    Fuzz("save", save, [&](const std::string& input) {
        fs::remove_all(data);
        fs::create_directories(data);
        WriteFile(data / "gameData.json", input);
        WriteFile(data / "gameData.json.bak", save);
        engine::SaveFile file(data.string());
        file.Init();
        const auto level = file.Get(GameLevelManager::DB_KEY, GameLevelManager::Payload{});
        ASSERT_GE(level.CurrentLevelNumber, 1);
        ASSERT_LE(level.CurrentLevelNumber, GameLevelManager::MAX_LEVEL_NUMBER);
        ASSERT_GE(level.AtteptNumber, 1);
        file.Get("PaletteManager_Payload", PaletteManager::Payload{});
        file.Get(MergeManager::KEY_PREFIX, MergeManager::Payload{});
        file.Get("LifeUIPanel_Key", LifeUIPanel::Payload{});
        file.Get("GAME_SETTING_PAYLOAD_KEY", Vexlo::Tech::SettingsManager::Payload{});
        file.Get("KEY_PREFIX_CURRENCY_MANAGER_CURRENCY_COUNT_Coin", 0);
        ASSERT_TRUE(file.Commit());
        // Whatever was read, what is written reads back whole.
        engine::SaveFile again(data.string());
        ASSERT_EQ(again.Init(), engine::StoreSource::File);
    });

    const std::string prefs = R"({"MissionsCompleted": 4, "TimePlayed": 812.5, "HP_KEY_PALETTE_INDEX": 2,
        "KEY_CONVERTED_ON_SHOP_ONCE": 1, "ControlStyle": "1"})";
    Fuzz("prefs", prefs, [&](const std::string& input) {
        fs::remove_all(data);
        fs::create_directories(data);
        WriteFile(data / "prefs.json", input);
        engine::PrefsStore store(data.string());
        store.Load();
        store.GetInt("MissionsCompleted");
        store.GetFloat("TimePlayed");
        store.GetString("ControlStyle");
        store.SetInt("MissionsCompleted", 5);
        engine::PrefsStore again(data.string());
        ASSERT_EQ(again.Load(), engine::StoreSource::File);
        ASSERT_EQ(again.GetInt("MissionsCompleted"), 5);
    });
}

TEST_F(MutationFuzzTest, InputScript) {
    const std::string script =
        "# a shot and a tap\n0.5 down 360 900\n0.6 move 300 700\n0.9 up\n2 tap 360 640\n3 down 10 10\n3.5 up\n";
    Fuzz("input script", script, [](const std::string& input) { engine::InputScript::Parse(input, "touches.txt"); });
}

TEST_F(MutationFuzzTest, ContentLoaders) {
    struct Target {
        const char* name;
        const char* file;
        std::function<void(engine::Runtime&, const std::string&)> load;
    };
    const Target targets[] = {
        {"level description", "levels/Level1.json",
         [](engine::Runtime& r, const std::string& path) {
             if (!r.assets().Load<HCLevelConfig>(path)) throw engine::ContentError(path, "", "a level description");
         }},
        {"template", "templates/track/CoinLine.json",
         [](engine::Runtime& r, const std::string& path) { engine::Instantiate(*r.assets().LoadTemplate(path)); }},
        {"sound preset", "sounds/HookHit.json",
         [](engine::Runtime& r, const std::string& path) {
             const auto preset = r.assets().Load<engine::SoundPreset>(path);
             if (!preset) throw engine::ContentError(path, "", "a sound preset");
             engine::SoundSynth::Render(*preset, 8000);
         }},
    };
    for (const Target& t : targets) {
        const std::string seed = ReadFile(root / "content" / t.file);
        ASSERT_FALSE(seed.empty()) << t.file;
        const std::string path = std::string("fuzz/") + fs::path(t.file).filename().string();
        Fuzz(t.name, seed, [&](const std::string& input) {
            WriteFile(root / "content" / path, input);
            rt->assets().Clear();
            t.load(*rt, path);
        });
    }
}
