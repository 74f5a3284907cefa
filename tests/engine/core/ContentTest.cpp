/*
 * Writes small JSON files to a temporary folder and loads them through a Runtime whose content
 * folder it is. The asset and component types defined here list their fields once in Fields, and
 * the tests follow those names from the file to the built objects: nested templates with
 * overrides, references between assets, and the messages for broken content. The fixture must
 * write its files before it creates the Runtime and drop the Runtime before it removes the folder.
 * The last test takes plain records to JSON and back with the same kind of visitor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonVisitors.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
enum class Flavour { Plain, Spicy };
}
// The names listed here are the spellings used in JSON, both as values and as map keys: "Spicy"
// reads as Flavour::Spicy, while "Sour" is refused.
ENGINE_ENUM(Flavour, Plain, Spicy)

namespace {
// Covers three kinds of field in one asset: a number, an enumeration and a list. The defaults
// differ from the values in tuning.json, so a field that was not read shows up in the test.
class Tuning : public Asset {
public:
    float speed = 1.f;
    Flavour flavour = Flavour::Plain;
    std::vector<int> steps;
    // The strings are the JSON keys. A key that no call here names is an error when content is
    // read, so renaming one breaks the files that use it.
    void Fields(FieldVisitor& f) override {
        f("speed", speed);
        f("flavour", flavour);
        f("steps", steps);
    }
};
ENGINE_ASSET(Tuning)

class Mover : public Component {
public:
    float m_Speed = 0.f;
    Vec4 m_Color{1.f};
    // In JSON a reference is the path of the asset, with or without ".json". A path that does not
    // exist is refused with the place of this field.
    AssetRef<Tuning> m_Tuning;
    AssetRef<Template> m_Spawn;
    void Fields(FieldVisitor& f) override {
        f("m_Speed", m_Speed);
        f("m_Color", m_Color);
        f("m_Tuning", m_Tuning);
        f("m_Spawn", m_Spawn);
    }
};
ENGINE_COMPONENT(Mover)

struct ContentTest : ::testing::Test {
    // The process id in the name keeps parallel test processes apart.
    fs::path dir = fs::temp_directory_path() / ("td_content_" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;
    void SetUp() override {
        Log::SetLevel(LogLevel::Off);
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        Write("tuning.json", R"({"type": "Tuning", "speed": 4.5, "flavour": "Spicy", "steps": [1, 2, 3]})");
        Write("templates/coin.json", R"({"name": "Coin", "layer": 16, "components": [{"type": "Mover", "m_Speed": 2}]})");
        // Both children come from the same coin template. A changes only properties of the object,
        // while B reaches into a component, which an override addresses by its type name.
        Write("templates/line.json", R"({"name": "Line", "children": [
            {"template": "templates/coin", "overrides": {"name": "A", "position": [0, 0, 1]}},
            {"template": "templates/coin", "overrides": {"name": "B", "components": {"Mover": {"m_Speed": 7}}}}]})");
        RuntimeOptions o;
        o.contentDir = dir.string();
        rt = std::make_unique<Runtime>(o);
    }
    void TearDown() override {
        // The Runtime goes first, while the folder it was given still exists.
        rt.reset();
        fs::remove_all(dir);
    }
    // The folder of rel must exist already; SetUp creates only the root and templates/. The
    // temporary stream closes at the end of the statement, so the file can be read right after the
    // call.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // The message a broken template stops with.
    std::string ErrorOf(const std::string& rel, const std::string& text) {
        Write(rel, text);
        try {
            // Loading and building are both inside the try, so an error counts whichever of the
            // two steps finds it.
            Instantiate(*rt->assets().LoadTemplate(rel));
        } catch (const ContentError& e) {
            return e.what();
        }
        // Empty means that nothing was refused. It fails the prefix checks of the callers, whose
        // expected texts are not empty.
        return "";
    }
};
}  // namespace

TEST_F(ContentTest, TemplatesNestWithOverridesAndAssetsAreShared) {
    Write("templates/holder.json",
          R"({"name": "Holder", "components": [{"type": "Mover", "m_Speed": 1, "m_Color": "#ff000080",
              "m_Tuning": "tuning", "m_Spawn": "templates/line"}]})");
    GameObject* holder = Instantiate(*rt->assets().LoadTemplate("templates/holder"));
    auto* m = holder->GetComponent<Mover>();
    ASSERT_TRUE(m->m_Tuning);
    EXPECT_FLOAT_EQ(m->m_Tuning->speed, 4.5f);
    EXPECT_EQ(m->m_Tuning->flavour, Flavour::Spicy);
    EXPECT_EQ(m->m_Tuning->steps, (std::vector<int>{1, 2, 3}));
    // The last two hex digits are alpha: 0x80 is 128, so w is 128 / 255, about 0.502.
    EXPECT_NEAR(m->m_Color.w, 128.f / 255.f, 1e-6);
    // The reference says "tuning" and this load says "tuning.json", yet both must give the same
    // object, so the extension does not make a second copy.
    EXPECT_EQ(m->m_Tuning.Get(), rt->assets().Load<Tuning>("tuning.json").get());

    GameObject* line = Instantiate(*m->m_Spawn);
    ASSERT_EQ(line->transform()->childCount(), 2);
    GameObject* a = line->transform()->GetChild(0)->gameObject();
    GameObject* b = line->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(a->name, "A");
    // The layer comes from coin.json, since A's overrides do not mention it. The same goes for A's
    // speed of 2 below, while B's override replaces it with 7.
    EXPECT_EQ(a->layer(), 16);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().z, 1.f);
    EXPECT_FLOAT_EQ(a->GetComponent<Mover>()->m_Speed, 2.f);
    EXPECT_FLOAT_EQ(b->GetComponent<Mover>()->m_Speed, 7.f);
    // Built children sit in their parent's space.
    line->transform()->SetPosition(Vec3(0.f, 10.f, 0.f));
    EXPECT_EQ(a->transform()->parent(), line->transform());
    // A's position override is (0, 0, 1), so its local y is 0 and its world y becomes 10 once the
    // parent has moved.
    EXPECT_FLOAT_EQ(a->transform()->position().y, 10.f + a->transform()->localPosition().y);
}

TEST_F(ContentTest, BrokenContentNamesTheFileTheJsonPathAndWhatWasExpected) {
    struct Case {
        std::string text;
        const char* expect;
    };
    // Each expected text is the start of the message: file, JSON path, then the reason. In the
    // first case 'a' is an unknown field as well, but the depth of 100000 is what must be
    // reported. In the second the name alone has 16 * 1048576 + 1 = 16777217 characters, one byte
    // past 16 MiB before the JSON around it is counted.
    const Case cases[] = {
        {R"({"name": "X", "a": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "templates/bad.json: /: expected JSON nested at most 64 levels deep"},
        {R"({"name": ")" + std::string((16u << 20) + 1, 'x') + R"("})",
         "templates/bad.json: /: expected a readable content file of at most 16 MiB; it is larger than the limit"},
        {R"({"name": "X", "components": [{"type": "Mover", "m_Sped": 1}]})",
         "templates/bad.json: /components/0/m_Sped: unknown field 'm_Sped'"},
        {R"({"name": "X", "components": [{"type": "Mover", "m_Speed": "fast"}]})",
         "templates/bad.json: /components/0/m_Speed: expected a number, found a string"},
        {R"({"name": "X", "components": [{"type": "Nope"}]})",
         "templates/bad.json: /components/0/type: expected a known component type, not 'Nope'"},
        {R"({"name": "X", "components": [{"type": "Mover", "m_Tuning": "missing"}]})",
         "templates/bad.json: /components/0/m_Tuning: expected the path of an existing asset; 'missing' does not exist"},
        {R"({"name": "X", "layer": 40})", "templates/bad.json: /layer: expected a layer in 0..31"},
        {R"({"name": "X", "colour": 1})", "templates/bad.json: /colour: unknown field 'colour'"},
        {R"({"name": "X", "children": [{"template": "templates/none"}]})",
         "templates/bad.json: /children/0/template: expected an existing template; 'templates/none' does not exist"},
        {R"({"name": "X", "children": [{"name": "Y"}, ]})", "templates/bad.json: /: expected valid JSON"},
    };
    for (const Case& c : cases) {
        // Every case reuses templates/bad.json, so a template cached under that path must not
        // stand in for the new text.
        rt->assets().Clear();
        const std::string msg = ErrorOf("templates/bad.json", c.text);
        // rfind with position 0 can match only at the start, so this is a prefix test; parser
        // details after it may vary.
        EXPECT_EQ(msg.rfind(c.expect, 0), 0u) << msg;
    }
}

TEST_F(ContentTest, AssetsOfTheWrongKindAndPathsOutsideTheContentFolderAreRefused) {
    Write("wrongtype.json", R"({"type": "Tuning", "speed": 1, "flavour": "Sour"})");
    try {
        rt->assets().Load<Tuning>("wrongtype");
        // Reached only if the load did not throw.
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "wrongtype.json: /flavour: expected a member of the enumeration, not 'Sour', found a string");
    }
    EXPECT_THROW(rt->assets().Resolve("../etc/passwd"), ContentError);
    EXPECT_THROW(rt->assets().Resolve("/etc/passwd"), ContentError);
    // This path starts inside the content folder: templates/.. leads back to the root and the
    // second .. leaves it. Looking only at the first part of a path would miss it.
    EXPECT_THROW(rt->assets().Resolve("templates/../../x"), ContentError);
}

TEST_F(ContentTest, RecordsRoundTripThroughTheVisitor) {
    // A plain struct with a non-virtual Fields is enough for a record; it needs no base class and
    // no registration.
    struct Inner {
        int n = 0;
        void Fields(FieldVisitor& f) { f("n", n); }
    };
    struct Record {
        std::map<Flavour, int> byFlavour;
        std::map<int, std::string> byId;
        std::set<std::string> tags;
        std::vector<Inner> inner;
        Quat q = QuatIdentity();
        bool flag = false;
        void Fields(FieldVisitor& f) {
            f("byFlavour", byFlavour);
            f("byId", byId);
            f("tags", tags);
            f("inner", inner);
            f("q", q);
            f("flag", flag);
        }
    };
    Record r;
    r.byFlavour = {{Flavour::Spicy, 3}};
    r.byId = {{7, "seven"}};
    r.tags = {"b", "a"};
    r.inner = {{1}, {2}};
    r.q = EulerToQuat(Vec3(10, 20, 30));
    r.flag = true;
    const nlohmann::json j = WriteRecord(r);
    // An enumeration key is written as its name, not as its number.
    EXPECT_EQ(j["byFlavour"]["Spicy"], 3);
    Record back;
    // back starts with default values, so whatever matches r below must have come through the
    // JSON.
    ReadRecord(j, back, "record");
    EXPECT_EQ(back.byFlavour, r.byFlavour);
    EXPECT_EQ(back.byId, r.byId);
    EXPECT_EQ(back.tags, r.tags);
    // Stops the test here if the size is wrong, because the next line indexes the second element.
    ASSERT_EQ(back.inner.size(), 2u);
    EXPECT_EQ(back.inner[1].n, 2);
    // q and -q are the same rotation, so the absolute value of the dot product is compared with 1
    // instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(back.q, r.q)), 1.f, 1e-5);
    EXPECT_TRUE(back.flag);
}
