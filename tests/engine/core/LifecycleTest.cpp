/*
 * Records lifecycle calls as text in one shared list and compares that list with the expected
 * order. Recorder logs its hooks under its label, and the tests drive it by instantiating,
 * switching, destroying and running frames, clearing the list between steps so that each
 * comparison covers one step. References inside a copied hierarchy are checked as well. The last
 * part uses types that override different frame hooks to check which pass calls them and in which
 * order.
 */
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
// Shared by all tests here. It is cleared in SetUp, since components that go down with an earlier
// Runtime may still have added to it.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string label;
    Ref<GameObject> other;
    // The template gives both references as the name "Child". This one resolves to the Recorder on
    // that object, the one above to the object itself.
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
// Registers the class under its name, which is how "type": "Recorder" in the template finds it.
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
    // The whole hierarchy is awake before the first OnEnable, parent before child, so an OnEnable
    // can rely on the others having run Awake.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Awake", "C.Awake", "P.OnEnable", "C.OnEnable"}));
    g_calls.clear();
    rt.Frame(1.f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Start", "C.Start", "P.Update", "C.Update"}));
    g_calls.clear();
    // Takes effect within the call, including the child; no frame is needed.
    go->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    g_calls.clear();
    rt.Frame(1.f / 60);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    // Only marks the object. It still gets the Update of the next frame, and is disabled and
    // destroyed after that. Start does not run a second time after the object was switched back
    // on.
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
    // Copies the live object a, not the template, so references within a must be redirected to the
    // matching objects within b.
    GameObject* b = Instantiate(*a);
    auto* pa = a->GetComponent<Recorder>();
    auto* pb = b->GetComponent<Recorder>();
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->label, "P");
    EXPECT_EQ(pb->other.Get(), b->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(pb->peer.Get(), b->transform()->GetChild(0)->gameObject()->GetComponent<Recorder>());
    EXPECT_NE(pa->other.Get(), pb->other.Get());
    Ref<Recorder> child = pb->peer;
    // Destroys at once, so child must read null without a frame in between, while references
    // within a stay valid.
    DestroyImmediate(b);
    EXPECT_FALSE(child);
    EXPECT_TRUE(pa->other);
}

namespace {
// Each pass of the frame calls only the types that override its hook, in creation order.
class LateOnly : public Component {
public:
    std::string label;
    void Fields(FieldVisitor& f) override { f("label", label); }
    void LateUpdate() override { g_calls.push_back(label + ".Late"); }
};
ENGINE_COMPONENT(LateOnly)
// Overrides Update through its base only.
class FromBase : public Recorder {};
// Overrides FixedUpdate in its private part.
class HiddenFixed : public Component {
public:
    std::string label;

private:
    void FixedUpdate() override { g_calls.push_back(label + ".Fixed"); }
};
class NoHooks : public Component {};

// The hooks of a type are worked out at compile time. An override inherited from a base counts, as
// in FromBase, and so does a private one, as in HiddenFixed. A type without overrides gives 0, so
// no pass has a reason to visit it.
static_assert(FrameHooksOf<NoHooks>() == 0);
static_assert(FrameHooksOf<LateOnly>() == LATE_UPDATE_HOOK);
static_assert(FrameHooksOf<FromBase>() == UPDATE_HOOK);
static_assert(FrameHooksOf<HiddenFixed>() == FIXED_UPDATE_HOOK);
}  // namespace

TEST_F(LifecycleTest, EachFramePassCallsTheTypesOverridingItsHookInCreationOrder) {
    // One fixed step now equals one frame, so each frame measured below holds a single
    // FixedUpdate.
    rt.time().fixedDeltaTime = 1.f / 60;
    std::vector<GameObject*> filler;
    auto add = [](const std::string& label) { return GameObject::Create(label); };
    GameObject* a = add("a");
    a->AddComponent<FromBase>()->label = "A";
    // Creation by name works only for registered types; the cast relies on the name and the class
    // agreeing.
    auto* late = static_cast<LateOnly*>(add("b")->AddComponent("LateOnly"));  // made by its name
    late->label = "B";
    a->AddComponent<HiddenFixed>()->label = "C";
    // Enough behaviours destroyed that the passes compact: the order of those left holds.
    for (int i = 0; i < 12; ++i) {
        GameObject* f = add("filler");
        f->AddComponent<NoHooks>();
        f->AddComponent<LateOnly>()->label = "F";
        filler.push_back(f);
    }
    GameObject* d = add("d");
    d->AddComponent<LateOnly>()->label = "D";
    add("e")->AddComponent<Recorder>()->label = "E";
    // The destruction happens in the next frame. 24 of the 29 components go, which leaves A, B, C,
    // D and E. That frame also logs the fillers, so its calls are cleared before the frame that is
    // compared.
    for (GameObject* f : filler) Destroy(f);
    rt.Frame(1.f / 60);
    g_calls.clear();
    rt.Frame(1.f / 60);
    // The passes run fixed, normal, late. C comes first although it was created after A and B,
    // because creation order counts only within a pass.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Fixed", "A.Update", "E.Update", "B.Late", "D.Late"}));
    // One destroyed after the compaction leaves its own place only.
    Destroy(d);
    rt.Frame(1.f / 60);
    g_calls.clear();
    rt.Frame(1.f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Fixed", "A.Update", "E.Update", "B.Late"}));
}
