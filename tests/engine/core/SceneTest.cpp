/*
 * Writes a build list and two small scenes to a temporary folder and loads them by index, by name
 * and asynchronously. Probe logs its lifecycle calls in a shared list, and the scene-loaded
 * callback writes to the same list, so one comparison shows the order of both. The fixture writes
 * the files first, then creates the Runtime and reads the build list, which must happen before a
 * scene can be loaded by index or name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> g_log;

class Probe : public Component {
public:
    std::string id;
    // Given in the scene as the path "Root/Kid". It points at an object listed after its owner, so
    // it can be resolved only once both exist.
    Ref<Probe> buddy;
    void Fields(FieldVisitor& f) override {
        f("id", id);
        f("buddy", buddy);
    }
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};
ENGINE_COMPONENT(Probe)

struct SceneTest : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("td_scene_" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;
    void SetUp() override {
        Log::SetLevel(LogLevel::Off);
        g_log.clear();
        fs::create_directories(dir / "scenes");
        // The position in this list is the build index: One is 0 and Two is 1.
        std::ofstream(dir / "scenes.json") << R"({"scenes": [{"name": "One", "file": "scenes/one.json"},
                                                         {"name": "Two", "file": "scenes/two.json"}]})";
        std::ofstream(dir / "scenes/one.json") << R"({"objects": [
            {"name": "Root", "components": [{"type": "Probe", "id": "root", "buddy": "Root/Kid"}],
             "children": [{"name": "Kid", "components": [{"type": "Probe", "id": "kid"}]}]},
            {"name": "Keep", "components": [{"type": "Probe", "id": "keep"}]}]})";
        std::ofstream(dir / "scenes/two.json") << R"({"objects": [{"name": "Other", "components": [{"type": "Probe", "id": "other"}]}]})";
        RuntimeOptions o;
        o.contentDir = dir.string();
        rt = std::make_unique<Runtime>(o);
        rt->scenes().LoadBuildList();
    }
    void TearDown() override {
        // The Runtime ends before its content folder is removed.
        rt.reset();
        fs::remove_all(dir);
    }
};
}  // namespace

TEST_F(SceneTest, LoadWakesEverythingBeforeEnablingThenNotifiesThenStartsNextFrame) {
    rt->scenes().AddSceneLoaded([](Scene& s, LoadSceneMode) { g_log.push_back("loaded " + s.name()); });
    rt->scenes().LoadScene(0);
    // All Awake calls come before the first OnEnable, each in file order with a parent before its
    // children. The callback comes last, so a listener finds the scene awake and enabled, but not
    // yet started.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake", "kid.Awake", "keep.Awake", "root.OnEnable", "kid.OnEnable",
                                               "keep.OnEnable", "loaded One"}));
    Probe* root = rt->Find("Root")->GetComponent<Probe>();
    EXPECT_EQ(root->buddy.Get(), rt->Find("Kid")->GetComponent<Probe>());
    EXPECT_EQ(rt->activeScene()->buildIndex(), 0);
    g_log.clear();
    rt->Frame(1.f / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.Start", "kid.Start", "keep.Start"}));
}

TEST_F(SceneTest, SwitchingDisablesAllThenDestroysAllAndKeepsPersistentObjects) {
    rt->scenes().LoadScene("One");
    // Takes Keep out of the scene that is about to go. It must still be found after the switch,
    // and its probe must log nothing in between.
    rt->Find("Keep")->DontDestroyOnLoad();
    Ref<Probe> root = rt->Find("Root")->GetComponent<Probe>();
    rt->Frame(1.f / 60);
    g_log.clear();
    // The switch waits for the next frame, so the operation is not done when the call returns.
    auto op = rt->scenes().LoadSceneAsync(1);
    EXPECT_FALSE(op->isDone);
    rt->Frame(1.f / 60);
    EXPECT_TRUE(op->isDone);
    // The old scene is disabled as a whole before its first OnDestroy, and it is gone before the
    // new one wakes. The Start of the new probe is not part of this frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.OnDisable", "kid.OnDisable", "root.OnDestroy", "kid.OnDestroy",
                                               "other.Awake", "other.OnEnable"}));
    // The object was destroyed with its scene, so the reference reads null instead of pointing at
    // freed memory.
    EXPECT_FALSE(root);
    EXPECT_NE(rt->Find("Keep"), nullptr);
    EXPECT_EQ(rt->activeScene()->name(), "Two");
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithoutLosingTheCurrentOne) {
    rt->scenes().LoadScene(0);
    // The build list holds only indices 0 and 1. An unknown index or name is refused before the
    // current scene is touched, and neither call throws.
    rt->scenes().LoadScene(7);
    rt->scenes().LoadScene("Nowhere");
    EXPECT_EQ(rt->activeScene()->name(), "One");
    EXPECT_NE(rt->Find("Root"), nullptr);
}
