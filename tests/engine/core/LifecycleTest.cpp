#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string label;
    Ref<GameObject> other;
    Ref<Recorder> peer;
    void Fields(FieldVisitor& f) override {
        f("label", label);
        f("other", other);
        f("peer", peer);
    }
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};
ENGINE_COMPONENT(Recorder)

Template MakeTemplate() {
    return Template("test/pair.json", nlohmann::json::parse(R"({
        "name": "Parent",
        "components": [{"type": "Recorder", "label": "P", "other": "Child", "peer": "Child"}],
        "children": [{"name": "Child", "components": [{"type": "Recorder", "label": "C", "other": "."}]}]
    })"));
}

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        Log::SetLevel(LogLevel::Error);
        g_calls.clear();
    }
    Runtime rt;
};
}  // namespace

TEST_F(LifecycleTest, CallsRunInOrderThroughInstantiateEnableDisableDestroy) {
    const Template t = MakeTemplate();
    GameObject* go = Instantiate(t);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Awake", "C.Awake", "P.OnEnable", "C.OnEnable"}));
    g_calls.clear();
    rt.Frame(1.f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Start", "C.Start", "P.Update", "C.Update"}));
    g_calls.clear();
    go->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    g_calls.clear();
    rt.Frame(1.f / 60);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    Destroy(go);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
    g_calls.clear();
    rt.Frame(1.f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Update", "C.Update", "P.OnDisable", "C.OnDisable", "P.OnDestroy",
                                                 "C.OnDestroy"}));
}

TEST_F(LifecycleTest, ReferencesAreRemappedToTheCopyAndReadNullAfterDestroy) {
    const Template t = MakeTemplate();
    GameObject* a = Instantiate(t);
    GameObject* b = Instantiate(*a);
    auto* pa = a->GetComponent<Recorder>();
    auto* pb = b->GetComponent<Recorder>();
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->label, "P");
    EXPECT_EQ(pb->other.Get(), b->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(pb->peer.Get(), b->transform()->GetChild(0)->gameObject()->GetComponent<Recorder>());
    EXPECT_NE(pa->other.Get(), pb->other.Get());
    Ref<Recorder> child = pb->peer;
    DestroyImmediate(b);
    EXPECT_FALSE(child);
    EXPECT_TRUE(pa->other);
}
