// Destroyed template instances come back on the next Instantiate of their template as new
// objects: fresh ids, dead Refs to their old life, the template's fields, a full lifecycle, and
// the same state a freshly built instance has. Changed trees and types that do not say they are
// recyclable are deleted as before.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/JsonVisitors.h"
#include "engine/data/Template.h"
#include "engine/data/TemplatePool.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#define ALLOCATION_COUNTER_READ_ONLY
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {
std::vector<std::string> g_poolCalls;

// A recyclable component with a field, a reference, run-time state and every hook logged.
class PoolProbe : public Component {
public:
    std::string label;
    Ref<Transform> end;
    int hits = 0;  // run-time state
    void Fields(FieldVisitor& f) override {
        f("label", label);
        f("end", end);
    }
    bool Recyclable() const override { return recyclable; }
    void Recycle() override { hits = 0; }
    void Awake() override { g_poolCalls.push_back(label + ".Awake"); }
    void OnEnable() override { g_poolCalls.push_back(label + ".OnEnable"); }
    void Start() override { g_poolCalls.push_back(label + ".Start"); }
    void OnDisable() override { g_poolCalls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_poolCalls.push_back(label + ".OnDestroy"); }
    static inline bool recyclable = true;
};
ENGINE_COMPONENT(PoolProbe)

Template RopeTemplate() {
    return Template("test/pooled_rope.json", nlohmann::json::parse(R"({
        "name": "PooledRope",
        "components": [
            {"type": "Rope", "m_RestLength": 2.0, "m_Resolution": 0.25, "m_Att2Transform": "End"},
            {"type": "RopeAttachment", "m_End": "Last", "m_Target": "End"},
            {"type": "LineRenderer", "startWidth": 0.3, "material": null},
            {"type": "PoolProbe", "label": "rope", "end": "End"}
        ],
        "children": [{"name": "End", "position": [1, -2, 0]}]
    })"));
}

struct TemplatePoolTest : ::testing::Test {
    void SetUp() override {
        Log::SetLevel(LogLevel::Error);
        g_poolCalls.clear();
        PoolProbe::recyclable = true;
        rt.AddSubsystem(std::make_unique<PhysicsWorld>());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.f / 60);
    }
    Runtime rt;
    const Template tmpl = RopeTemplate();
};

// Everything a newcomer to the object could see, for comparing two instances.
struct Seen {
    std::string name, label, endName;
    float restLength = 0.f, width = 0.f;
    int particles = 0, hits = 0;
    bool lineEnabled = false, endIsOwnChild = false;
    Vec3 endPosition{0.f}, lastParticle{0.f};
    bool operator==(const Seen&) const = default;
};
Seen Look(GameObject& go) {
    Seen s;
    auto* rope = go.GetComponent<Rope>();
    auto* line = go.GetComponent<LineRenderer>();
    auto* probe = go.GetComponent<PoolProbe>();
    Transform* end = go.transform()->Find("End");
    s.name = go.name;
    s.label = probe->label;
    s.hits = probe->hits;
    s.endName = probe->end ? probe->end->gameObject()->name : "";
    s.endIsOwnChild = probe->end.Get() == end && rope->attachment(1) == end;
    s.restLength = rope->restLength();
    s.particles = rope->particleCount();
    s.lastParticle = rope->particlePositions().back();
    s.width = line->startWidth;
    s.lineEnabled = line->enabled();
    s.endPosition = end->position();
    return s;
}
}  // namespace

TEST_F(TemplatePoolTest, AKeptInstanceComesBackAsANewObjectLikeAFreshOne) {
    const Vec3 at(3.f, 4.f, 5.f);
    GameObject* first = Instantiate(tmpl, at, QuatIdentity());
    GameObject* fresh = Instantiate(tmpl, at, QuatIdentity());
    Frames(3);
    const Ref<GameObject> oldRoot(first);
    const Ref<Rope> oldRope(first->GetComponent<Rope>());
    const uint64_t lastOldId = fresh->transform()->Find("End")->InstanceId();
    // Its first life changes fields, state and the tree's poses.
    first->name = "Renamed";
    first->GetComponent<Rope>()->ChangeLength(5.f);
    first->GetComponent<LineRenderer>()->SetEnabled(false);
    first->GetComponent<LineRenderer>()->startWidth = 1.f;
    first->GetComponent<PoolProbe>()->hits = 7;
    first->GetComponent<PoolProbe>()->label = "changed label, long enough to need the heap";
    first->transform()->Find("End")->SetLocalPosition(Vec3(9.f));
    g_poolCalls.clear();
    Destroy(first);
    Frames(1);
    EXPECT_EQ(g_poolCalls, (std::vector<std::string>{"changed label, long enough to need the heap.OnDisable",
                                                      "changed label, long enough to need the heap.OnDestroy"}));
    EXPECT_EQ(rt.pool().keptCount(tmpl.file()), 1u);
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldRope);
    EXPECT_EQ(rt.Find("Renamed"), nullptr);

    g_poolCalls.clear();
    GameObject* again = Instantiate(tmpl, at, QuatIdentity());
    EXPECT_EQ(again, first);  // the same memory...
    EXPECT_FALSE(oldRoot);    // ...but not the same object to anyone who held the old one
    EXPECT_EQ(rt.pool().keptCount(tmpl.file()), 0u);
    EXPECT_EQ(g_poolCalls, (std::vector<std::string>{"rope.Awake", "rope.OnEnable"}));
    // Fresh ids, handed out in build order after every id so far.
    EXPECT_GT(again->InstanceId(), lastOldId);
    EXPECT_LT(again->InstanceId(), again->GetComponent<Rope>()->InstanceId());
    EXPECT_LT(again->GetComponent<PoolProbe>()->InstanceId(), again->transform()->Find("End")->InstanceId());
    EXPECT_EQ(Look(*again), Look(*fresh));
    Frames(3);
    EXPECT_EQ(g_poolCalls.back(), "rope.Start");
    EXPECT_EQ(Look(*again), Look(*fresh));  // and they move alike
}

TEST_F(TemplatePoolTest, ASteadyCycleOfInstantiateAndDestroyAllocatesNothing) {
    if (!allocation_counter::kCounting) GTEST_SKIP() << "allocation counting is off under the address sanitizer";
    g_poolCalls.reserve(64);  // the probe's own log
    for (int i = 0; i < 2; ++i) {
        Destroy(Instantiate(tmpl, Vec3(0.f), QuatIdentity()), 0.05f);
        Frames(6);
    }
    const allocation_counter::Scope scope;
    for (int i = 0; i < 5; ++i) {
        g_poolCalls.clear();
        Destroy(Instantiate(tmpl, Vec3(float(i), 0.f, 0.f), QuatIdentity()), 0.05f);
        Frames(6);
    }
    EXPECT_EQ(scope.count(), 0);
}

TEST_F(TemplatePoolTest, ChangedTreesAndTypesThatAreNotRecyclableAreDeleted) {
    GameObject* grown = Instantiate(tmpl);
    grown->AddComponent<PoolProbe>();
    Destroy(grown);
    GameObject* moved = Instantiate(tmpl);
    moved->transform()->Find("End")->SetParent(nullptr);
    Destroy(moved);
    Frames(1);
    EXPECT_EQ(rt.pool().keptCount(tmpl.file()), 0u);

    PoolProbe::recyclable = false;
    const Template other("test/unpooled.json", nlohmann::json::parse(R"({"components": [{"type": "PoolProbe"}]})"));
    Destroy(Instantiate(other));
    Frames(1);
    EXPECT_EQ(rt.pool().keptCount(other.file()), 0u);
    EXPECT_NE(Instantiate(other), nullptr);
}

// The first Instantiate placed its root; a later one that gives no place gets the template's.
TEST_F(TemplatePoolTest, AKeptRootComesBackWhereTheTemplatePutsIt) {
    GameObject* first = Instantiate(tmpl, Vec3(7.f, 8.f, 9.f), glm::angleAxis(1.f, Vec3(0.f, 1.f, 0.f)));
    Destroy(first);
    Frames(1);
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition(Vec3(-2.f, 0.f, 1.f));
    GameObject* again = Instantiate(tmpl, holder->transform());
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->transform()->localPosition(), Vec3(0.f));
    EXPECT_EQ(again->transform()->localRotation(), QuatIdentity());
    EXPECT_EQ(again->transform()->position(), Vec3(-2.f, 0.f, 1.f));
}

// Instances made ahead of use go to the shelf without ever waking; a first Instantiate then
// starts a life like a freshly built instance's, paying only what its components take on waking
// (a rope's particles), not the build.
TEST_F(TemplatePoolTest, PrewarmedInstancesSleepOnTheShelfAndWakeLikeFreshOnes) {
    const Vec3 at(3.f, 4.f, 5.f);
    g_poolCalls.reserve(64);
    const allocation_counter::Scope building;
    GameObject* fresh = Instantiate(tmpl, at, QuatIdentity());
    const long built = building.count();
    g_poolCalls.clear();

    Prewarm(tmpl, 3);
    Prewarm(tmpl, 2);  // already enough kept
    EXPECT_EQ(rt.pool().keptCount(tmpl.file()), 3u);
    EXPECT_TRUE(g_poolCalls.empty());
    EXPECT_EQ(rt.Find("PooledRope"), fresh);  // the kept ones are in no scene
    GameObject* taken[3] = {};
    const allocation_counter::Scope waking;
    for (GameObject*& t : taken) t = Instantiate(tmpl, at, QuatIdentity());
    const long woken = waking.count();
    if (allocation_counter::kCounting) {
        EXPECT_LT(woken, built / 4);  // all three together, against one build
    }
    EXPECT_EQ(rt.pool().keptCount(tmpl.file()), 0u);
    EXPECT_EQ(g_poolCalls, (std::vector<std::string>{"rope.Awake", "rope.OnEnable", "rope.Awake", "rope.OnEnable",
                                                      "rope.Awake", "rope.OnEnable"}));
    EXPECT_EQ(Look(*taken[0]), Look(*fresh));
    Frames(3);
    EXPECT_EQ(Look(*taken[2]), Look(*fresh));

    // One that cannot be kept is built once to find that out, and never wakes.
    PoolProbe::recyclable = false;
    const Template other("test/unpooled.json",
                         nlohmann::json::parse(R"({"components": [{"type": "PoolProbe", "label": "other"}]})"));
    g_poolCalls.clear();
    Prewarm(other, 3);
    EXPECT_TRUE(g_poolCalls.empty());
    EXPECT_EQ(rt.pool().keptCount(other.file()), 0u);
}

namespace {
// Fields a template builds, read again to be checked the way a rag-doll checks its bones.
class CheckedParts : public Component {
public:
    struct Part {
        Ref<Transform> at;
        float weight = 1.f;
        void Fields(FieldVisitor& f) {
            f("at", at);
            f("weight", weight);
            if (!f.reading()) return;
            if (!f.EnterField("at")) f.Fail("a part's object");
            if (f.IsNull()) f.Fail("a part's object");
            f.LeaveField();
        }
    };
    std::vector<Part> parts;
    Vec3 offset{0.f};
    void Fields(FieldVisitor& f) override {
        f("parts", parts);
        f("offset", offset);
        if (!f.reading()) return;
        if (f.EnterField("offset")) {
            Vec3 again(0.f);
            Visit(f, again);
            f.LeaveField();
        }
        if (f.EnterField("parts")) {
            const size_t n = f.BeginArray(0);
            for (size_t i = 0; i < n; ++i) {
                f.EnterElement(i);
                f.LeaveElement();
            }
            f.EndArray();
            f.LeaveField();
        }
    }
};
ENGINE_COMPONENT(CheckedParts)

// A tree as a newcomer could read it: names, poses, each component's fields (references as the
// names of what they point at), and whether ids run in build order.
nlohmann::json Dump(GameObject& go, uint64_t& lastId, bool& inOrder) {
    nlohmann::json node;
    node["name"] = go.name;
    node["tag"] = go.tag;
    node["layer"] = go.layer();
    node["active"] = go.activeSelf();
    const Transform* t = go.transform();
    node["pose"] = {t->localPosition().x, t->localPosition().y, t->localPosition().z, t->localRotation().w,
                    t->localRotation().y, t->localScale().x};
    auto next = [&](const Object& o) {
        inOrder = inOrder && o.InstanceId() > lastId;
        lastId = o.InstanceId();
    };
    next(go);
    RefNamer named = [](Object* o) -> nlohmann::json {
        auto* c = TagCast<Component>(o);
        GameObject* g = c ? c->gameObject() : TagCast<GameObject>(o);
        return g ? nlohmann::json(g->name) : nlohmann::json(nullptr);
    };
    for (const auto& c : go.components()) {
        next(*c);
        nlohmann::json fields;
        JsonWriter w(fields, named);
        c->Fields(w);
        node["components"].push_back({{"type", c->TypeName()}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    for (const auto& child : go.children()) node["children"].push_back(Dump(*child, lastId, inOrder));
    return node;
}
}  // namespace

// A template the pool cannot keep is read from its JSON once; later instances are built from that
// first build. Each must be what the JSON would have built: objects, order, ids, poses, fields.
TEST_F(TemplatePoolTest, ATemplateThePoolCannotKeepIsBuiltFromItsFirstBuildAlike) {
    PoolProbe::recyclable = false;
    const Template tree("test/unpooled_tree.json", nlohmann::json::parse(R"({
        "name": "Tree", "layer": 3, "rotation": [0.1, 0.2, 0.3, 0.9],
        "components": [
            {"type": "PoolProbe", "label": "root", "end": "Branch/Tip"},
            {"type": "CheckedParts", "enabled": false, "offset": [1, 2, 3],
             "parts": [{"at": "Branch", "weight": 2}, {"at": "Branch/Tip"}]}
        ],
        "children": [
            {"name": "Branch", "position": [0, 1, 0], "active": false,
             "children": [{"name": "Tip", "position": [0.5, 0, 0]}]},
            {"name": "Leaf", "tag": "Leafy", "scale": 2, "position": [2, 0, 0],
             "components": [{"type": "PoolProbe", "label": "leaf", "end": "."}]}
        ]
    })"));
    Transform* holder = GameObject::Create("Holder")->transform();
    GameObject* read = Instantiate(tree, Vec3(1.f, 2.f, 3.f), QuatIdentity(), holder);
    const std::vector<std::string> readCalls = g_poolCalls;
    g_poolCalls.clear();
    GameObject* again = Instantiate(tree, Vec3(1.f, 2.f, 3.f), QuatIdentity(), holder);
    EXPECT_EQ(g_poolCalls, readCalls);
    uint64_t lastId = 0;
    bool inOrder = true;
    const nlohmann::json first = Dump(*read, lastId, inOrder);
    EXPECT_LT(lastId, again->InstanceId());
    const nlohmann::json second = Dump(*again, lastId, inOrder);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(second, first);
    EXPECT_EQ(again->transform()->position(), read->transform()->position());
    EXPECT_EQ(again->GetComponent<PoolProbe>()->end.Get(), again->transform()->Find("Branch/Tip"));
    EXPECT_EQ(again->transform()->parent(), holder);
    // Placed by nobody, it stands where the template puts it.
    GameObject* unplaced = Instantiate(tree);
    GameObject* fromJson = BuildTemplateInstance(tree.tree(), tree.file(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(unplaced->transform()->localPosition(), fromJson->transform()->localPosition());
    EXPECT_EQ(unplaced->transform()->localRotation(), fromJson->transform()->localRotation());
}
