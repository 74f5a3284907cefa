// Content numbers that size an allocation have a limit: past it the preset is refused with the
// file, the field and the range, before anything is allocated.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/SoundPreset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/render/ParticlePreset.h"

namespace fs = std::filesystem;

TEST(ContentLimitsTest, PresetsPastTheirLimitsAreRefusedNamingFileFieldAndRange) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("td_content_limits_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "presets");
    engine::RuntimeOptions o;
    o.contentDir = root.string();
    engine::Runtime rt(o);
    const std::string layer = R"({"wave": "Sine", "length": 0.1})";
    std::string manyLayers;
    // The loop runs from 0 through 64, which makes 65 layers, one more than the limit.
    for (int i = 0; i <= 64; ++i) manyLayers += (i ? ", " : "") + layer;
    struct Case {
        std::string json;
        const char* expected;  // empty: loads
    };
    // Both sides of the limits are covered: a duration of 30, a length and release of 10 and a
    // count of 10000 still load, so the ranges include their upper ends. 2147483648 is one more
    // than a 32-bit int holds, and the message must show it unchanged, not wrapped to a negative
    // number.
    const Case cases[] = {
        {R"({"type": "SoundPreset", "layers": [{"length": 0.3, "envelope": {"release": 1e9}}]})",
         "presets/p.json: /layers/0/envelope/release: expected a number in 0..10, not 1000000000"},
        {R"({"type": "SoundPreset", "layers": [{"length": 10000}]})",
         "presets/p.json: /layers/0/length: expected a number in 0..10, not 10000"},
        {R"({"type": "SoundPreset", "layers": [{"start": 11, "length": 1}]})",
         "presets/p.json: /layers/0/start: expected a number in 0..10, not 11"},
        {R"({"type": "SoundPreset", "duration": 1e300, "layers": [{"length": 1}]})",
         "presets/p.json: /duration: expected a number in 0..30, not 1e+300"},
        {R"({"type": "SoundPreset", "layers": [)" + manyLayers + "]}", "presets/p.json: /layers: expected at most 64 layers"},
        {R"({"type": "SoundPreset", "duration": 30, "layers": [{"length": 10, "envelope": {"release": 10}}]})", ""},
        {R"({"type": "ParticlePreset", "maxParticles": 1000000})",
         "presets/p.json: /maxParticles: expected a number in 0..10000, not 1000000"},
        {R"({"type": "ParticlePreset", "bursts": [{"count": 2147483648}]})",
         "presets/p.json: /bursts/0/count: expected a number in 0..10000, not 2147483648"},
        {R"({"type": "ParticlePreset", "maxParticles": 10000, "bursts": [{"count": 10000}]})", ""},
    };
    for (const Case& c : cases) {
        // Cut to 120 characters because the case with 65 layers would flood the failure output.
        SCOPED_TRACE(c.json.substr(0, 120));
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the load below.
        std::ofstream(root / "presets" / "p.json", std::ios::trunc) << c.json;
        // The cases share one path, so an asset kept from an earlier case must not answer for this
        // one.
        rt.assets().Clear();
        std::string error;
        try {
            // Asking for the base class lets the "type" in the JSON choose between sound and
            // particle presets.
            rt.assets().LoadAsset("presets/p", typeid(engine::Asset));
        } catch (const engine::ContentError& e) {
            error = e.what();
        }
        // The empty case needs an exact comparison: an empty prefix matches at 0 in any string, so
        // a refused preset would pass the check below.
        if (*c.expected == '\0')
            EXPECT_EQ(error, "");
        else
            EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    fs::remove_all(root);
}
