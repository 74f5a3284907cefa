/*
 * Boots the runtime that the merge screen tests run on. The constructor adds the subsystems, SetUp
 * then loads the scene list and the framework registry, and from there a test instantiates
 * templates, steps frames and searches the captured event log.
 */
#include "tests/game/merge/MergeScreenFixture.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UISystem.h"

MergeScreenTest::MergeScreenTest() {
    rt.AddSubsystem(std::make_unique<engine::Storage>(std::string()));
    rt.AddSubsystem(std::make_unique<engine::Haptics>(false));
    input = rt.AddSubsystem(std::make_unique<engine::InputSystem>());
    ui = rt.AddSubsystem(std::make_unique<engine::UISystem>());
}

void MergeScreenTest::SetUp() {
    engine::Log::SetLevel(engine::LogLevel::Off);
    rt.events().CaptureInMemory(true);
    rt.scenes().LoadBuildList();
    engine::Instantiate(*rt.assets().LoadTemplate("framework/VexloSDK"));
}

engine::GameObject* MergeScreenTest::Build(const std::string& templatePath) {
    return engine::Instantiate(*rt.assets().LoadTemplate(templatePath));
}

std::vector<std::string> MergeScreenTest::Lines(const std::string& kind) {
    std::vector<std::string> out;
    // The quotes around the value are part of the search, so a kind matches whole and not as the
    // start of a longer one.
    const std::string needle = "\"kind\":\"" + kind + "\"";
    for (const std::string& line : rt.events().captured())
        if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
}

void MergeScreenTest::RunFor(float seconds, float dt) {
    // The small margin absorbs rounding in the summed frame times: 0.1 s at 1/60 ends after six
    // frames, not seven.
    const double end = rt.time().unscaledTime + seconds - 1e-6;
    while (rt.time().unscaledTime < end) rt.Frame(dt);
}
