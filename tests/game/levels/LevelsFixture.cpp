/*
 * Boots the game on the test content and turns its effects into values a test can compare. AppRun
 * gives the runtime and its storage the same data folder, then loads the boot scene; its accessors
 * look up managers and the fake rocket helper in that running game, so they depend on the scene
 * having brought them in. RecordingSink keeps palette values as lines of text in call order, and
 * DataDirTest supplies an empty folder for stores on disk.
 */
#include "tests/game/levels/LevelsFixture.h"

#include <unistd.h>
#include <filesystem>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "game/framework/VexloSDK.h"

ENGINE_COMPONENT(FakeRocketLevelHelper)

namespace fs = std::filesystem;

engine::RuntimeOptions LevelTestOptions(const std::string& dataDir) {
    engine::RuntimeOptions o;
    o.contentDir = TETHERDASH_TEST_CONTENT_DIR;
    o.dataDir = dataDir;
    return o;
}

namespace {
std::string Color(const engine::Vec4& c) {
    return engine::EventLog::FormatNumber(c.x) + "," + engine::EventLog::FormatNumber(c.y) + "," +
           engine::EventLog::FormatNumber(c.z) + "," + engine::EventLog::FormatNumber(c.w);
}
}  // namespace

void RecordingSink::SetColor(const std::string& m, const std::string& p, const engine::Vec4& c) {
    calls.push_back("color " + m + " " + p + " " + Color(c));
}
void RecordingSink::SetFloat(const std::string& m, const std::string& p, float v) {
    calls.push_back("float " + m + " " + p + " " + engine::EventLog::FormatNumber(v));
}
void RecordingSink::SetTexture(const std::string& m, const std::string& p, const std::string& t) {
    calls.push_back("texture " + m + " " + p + " " + t);
}
void RecordingSink::SetFog(const engine::Vec4& c, float d) {
    calls.push_back("fog " + Color(c) + " " + engine::EventLog::FormatNumber(d));
}
void RecordingSink::SetAmbientLight(const engine::Vec4& c) {
    calls.push_back("ambient " + Color(c));
}
void RecordingSink::SetSkybox(const std::string& m) {
    calls.push_back("sky " + m);
}

AppRun::AppRun(const std::string& dataDir, const std::string& boot, engine::LogLevel logLevel)
    : rt(LevelTestOptions(dataDir)) {
    engine::Log::SetLevel(logLevel);
    rt.events().CaptureInMemory(true);
    // Storage joins before the boot scene loads, so components that start with the scene can
    // already reach saved data. The build list comes before LoadScene, which is given a scene by
    // name.
    rt.AddSubsystem(std::make_unique<engine::Storage>(dataDir));
    rt.scenes().LoadBuildList("levels/scenes.json");
    rt.scenes().LoadScene(boot);
}

GameLevelManager& AppRun::levels() const {
    return *Vexlo::Tech::VexloSDK::Existing()->GetManager<GameLevelManager>();
}
PaletteManager& AppRun::palettes() const {
    return *Vexlo::Tech::VexloSDK::Existing()->GetManager<PaletteManager>();
}
FakeRocketLevelHelper& AppRun::rocket() const {
    return *rt.FindObjectOfType<FakeRocketLevelHelper>();
}

std::vector<std::string> AppRun::Lines(const std::string& kind) const {
    std::vector<std::string> out;
    // The search is on the raw JSON text with both quotes included, so kind "win" does not also
    // collect lines of kind "winner".
    const std::string needle = "\"kind\":\"" + kind + "\"";
    for (const std::string& line : const_cast<engine::Runtime&>(rt).events().captured())
        if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
}

void DataDirTest::SetUp() {
    // The test name and process id together keep different tests, and parallel runs of the same
    // test, out of each other's folders.
    dir = (fs::temp_directory_path() /
           ("tetherdash-levels-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid())))
              .string();
    fs::remove_all(dir);
    fs::create_directories(dir);
}

void DataDirTest::TearDown() {
    fs::remove_all(dir);
}
