/*
 * Drives the game's runtime from a test, without a window loop: the constructor adds storage and
 * haptics, SetUp mutes the log, starts event capture and loads the build list, and RunFor then
 * advances frames by hand. Tests create objects from templates, either the framework's own or
 * inline JSON, and check the outcome through the captured event lines.
 */
#include "tests/game/presentation/PresentationFixture.h"

#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"

namespace {
engine::RuntimeOptions Options(const std::string& dataDir) {
    engine::RuntimeOptions o;
    o.dataDir = dataDir;
    return o;
}
}  // namespace

std::string TestDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Needs a running test, whose suite and name go into the path; the process id keeps parallel
    // runs apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tetherdash-presentation-" + std::string(info->test_suite_name()) +
                                       "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

PresentationTest::PresentationTest(const std::string& dataDir) : rt(Options(dataDir)) {
    rt.AddSubsystem(std::make_unique<engine::Storage>(dataDir));
    rt.AddSubsystem(std::make_unique<engine::Haptics>(false));
}

void PresentationTest::SetUp() {
    engine::Log::SetLevel(engine::LogLevel::Off);
    rt.events().CaptureInMemory(true);
    rt.scenes().LoadBuildList();
}

Vexlo::Tech::VexloSDK* PresentationTest::BootFramework() {
    engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
    return Vexlo::Tech::VexloSDK::Instance();
}

engine::GameObject* PresentationTest::Build(const std::string& json) {
    const engine::Template t("test/inline.json", nlohmann::json::parse(json));
    return engine::Instantiate(t);
}

std::vector<std::string> PresentationTest::Lines(const std::string& kind) {
    std::vector<std::string> out;
    // The closing quote makes the kind match whole, not as a prefix.
    const std::string needle = "\"kind\":\"" + kind + "\"";
    for (const std::string& line : rt.events().captured())
        if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
}

void PresentationTest::RunFor(float seconds, float dt) {
    // Only whole frames run, so 0.28 s takes 17 frames of 1/60 s. The small margin keeps rounding
    // from adding one more.
    const double end = rt.time().unscaledTime + seconds - 1e-6;
    while (rt.time().unscaledTime < end) rt.Frame(dt);
}
