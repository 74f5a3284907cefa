/*
 * Exercises materials, mesh renderers, the scene environment, trails, lines, text and the font
 * atlas, mostly through a live Runtime. Good and broken JSON goes in through the asset loader or
 * Instantiate, and the checks read back component state, generated geometry or the text of the
 * thrown error. Two kinds of state are shared: materials, which one Runtime hands out by path, and
 * the global RenderSettings, which the environment test resets before and after itself. The
 * geometry test clears its one buffer between uses so that counts belong to a single call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/data/Template.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A throwaway content folder.
class ContentDir {
public:
    // The process id in the name keeps test processes that run at the same time apart.
    // create_directories makes missing parents too, so one call sets up both levels.
    ContentDir() : m_dir(fs::temp_directory_path() / ("td_render_" + std::to_string(::getpid()))) {
        fs::create_directories(m_dir / "materials");
    }
    // Locals are destroyed in reverse order, so a ContentDir declared before a Runtime outlasts
    // the reader of its files.
    ~ContentDir() { fs::remove_all(m_dir); }
    // The temporary stream dies at the end of the statement, which closes and flushes the file
    // before a Runtime reads it. The target folder must already exist; the constructor makes just
    // materials.
    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(m_dir / path) << text;
    }
    std::string path() const { return m_dir.string(); }

private:
    fs::path m_dir;
};

TEST(Material, IsSharedByPathSoOneChangeReachesEveryHolder) {
    Runtime rt;
    auto a = rt.assets().Load<Material>("materials/Ball");
    auto b = rt.assets().Load<Material>("materials/Ball");
    ASSERT_TRUE(a);
    // Compares the handles themselves, so a second load that built an equal but separate material
    // would fail.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->shader, ShaderKind::Lit);
    // Taken before the edit, since the version must be seen to rise through a when the change is
    // made through b.
    const uint32_t v = a->version();
    b->SetColor("_Color", Vec4(0, 0, 1, 1));
    EXPECT_EQ(a->color(), Vec4(0, 0, 1, 1));
    EXPECT_GT(a->version(), v);
    EXPECT_TRUE(rt.assets().Load<Material>("materials/Rope")->GetTexture("_MainTex"));
    // A renderer's own copy leaves the shared one alone.
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(a);
    // material() gives the renderer a private copy in slot 0, so the red lands there while the
    // shared one stays blue from the edit above.
    r->material()->SetColor(Vec4(1, 0, 0, 1));
    EXPECT_EQ(a->color(), Vec4(0, 0, 1, 1));
    EXPECT_EQ(r->MaterialAt(0)->color(), Vec4(1, 0, 0, 1));
}

TEST(Material, BrokenMaterialFilesNameTheFileAndWhatWasExpected) {
    ContentDir dir;
    // Pairs a broken file's text with the word its error must contain: the bad value for an
    // unknown shader, the bad entry's key for a colour or texture.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "Material", "shader": "Shiny"})", "Shiny"},
        {R"({"type": "Material", "colors": {"_Color": "red"}})", "_Color"},
        {R"({"type": "Material", "textures": {"_MainTex": "builtin/nothing"}})", "_MainTex"},
    };
    int i = 0;
    for (const auto& [text, expected] : cases) {
        // A new name for each case, bad0 to bad2, so the message can be matched to exactly the
        // file that caused it.
        const std::string name = "materials/bad" + std::to_string(i++);
        dir.Write(name + ".json", text);
        RuntimeOptions o;
        o.contentDir = dir.path();
        Runtime rt(o);
        try {
            rt.assets().Load<Material>(name);
            // Reached only if the load did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(MeshRenderer, ContentNamesTheMeshAndMaterialsAndABadMeshNameIsAnError) {
    Runtime rt;
    const nlohmann::json ok = {
        {"name", "ball"},
        {"components", {{{"type", "MeshRenderer"}, {"mesh", "sphere"}, {"materials", {"materials/Ball"}}}}}};
    GameObject* go = Instantiate(Template("templates/ball.json", ok));
    auto* r = go->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->mesh(), nullptr);
    EXPECT_EQ(r->meshName(), "sphere");
    // Naming a material in content must yield the same shared object as loading its path, not a
    // copy, hence the pointer comparison.
    EXPECT_EQ(r->sharedMaterial(), rt.assets().Load<Material>("materials/Ball").get());
    const nlohmann::json bad = {{"components", {{{"type", "MeshRenderer"}, {"mesh", "blob"}}}}};
    try {
        Instantiate(Template("templates/bad.json", bad));
        ADD_FAILURE() << "an unknown mesh loaded";
    } catch (const ContentError& e) {
        // The message has to carry both the template's path and the offending key, so that a
        // content author can find the spot.
        EXPECT_NE(std::string(e.what()).find("templates/bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("mesh"), std::string::npos) << e.what();
    }
}

// The mesh exists only in memory, so the copy cannot get it by loading content again. It must take
// over the pointer, and the check compares addresses to prove that no second mesh was made.
TEST(MeshRenderer, ACopyOfALiveObjectKeepsAMeshMadeInCode) {
    Runtime rt;
    auto mesh = std::make_shared<Mesh>("rope");
    mesh->positions = {Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    mesh->indices = {0, 1, 2};
    auto* go = GameObject::Create("rope");
    go->AddComponent<MeshRenderer>()->SetMesh(mesh);
    GameObject* copy = Instantiate(*go);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->mesh(), mesh.get());
}

TEST(RenderEnvironment, ASceneObjectSetsLightFogAndSky) {
    Runtime rt;
    // The settings are global, so values left by an earlier test could otherwise make these checks
    // pass or fail wrongly. The reset at the end does the same for later tests.
    RenderSettings::Reset();
    const nlohmann::json env = {{"name", "Environment"},
                                {"components",
                                 {{{"type", "RenderEnvironment"},
                                   {"fogColor", "#ff0000"},
                                   {"fogDensity", 0.05},
                                   {"lightDirection", {0, -2, 0}},
                                   {"skybox", "materials/Glow"}}}}};
    // No frame is run afterwards: instantiating the object must be enough to apply its settings.
    Instantiate(Template("scenes/env.json", env));
    const RenderSettings& rs = RenderSettings::Current();
    EXPECT_EQ(rs.fogColor, Vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(rs.fogDensity, 0.05f);
    // The content gives (0, -2, 0), of length 2, so the unit direction has y = -2 / 2 = -1.
    EXPECT_NEAR(rs.lightDirection.y, -1.f, 1e-6f);  // normalised
    EXPECT_EQ(rs.skybox, rt.assets().Load<Material>("materials/Glow"));
    RenderSettings::Reset();
}

TEST(TrailRenderer, DropsPointsAsTheObjectMovesForgetsOldOnesAndRestartsWhenShown) {
    Runtime rt;
    auto* go = GameObject::Create("ball");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.5f;
    // Each step is 1 unit, above the 0.5 minimum, so every frame drops a point. After the tenth
    // frame the oldest is 9/60 = 0.15 s old, within the 0.25 s limit.
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition(Vec3(0, 0, static_cast<float>(i)));
        rt.Frame(1.f / 60.f);
    }
    EXPECT_EQ(trail->pointCount(), 10u);                // one per unit moved, all younger than 0.25 s
    for (int i = 0; i < 20; ++i) rt.Frame(1.f / 60.f);  // standing still
    // 20 frames last 0.33 s, longer than the 0.25 s limit, so the trail behind has expired, yet
    // one point remains for the resting object.
    EXPECT_EQ(trail->pointCount(), 1u);
    go->transform()->SetPosition(Vec3(0, 0, 9.2f));
    rt.Frame(1.f / 60.f);
    EXPECT_EQ(trail->pointCount(), 1u);  // closer than minVertexDistance: no new point
    // The move happens while the object is hidden. Keeping the old point would draw a line from z
    // = 9.2 to x = 50 on showing it again.
    go->SetActive(false);
    go->transform()->SetPosition(Vec3(50, 0, 0));
    go->SetActive(true);
    EXPECT_EQ(trail->pointCount(), 0u);  // no streak from where it was hidden
    trail->emitting = false;
    rt.Frame(1.f / 60.f);
    EXPECT_EQ(trail->pointCount(), 0u);
}

TEST(LineAndText, GeometryFollowsThePointsAndTheText) {
    Runtime rt;
    ViewInfo view;
    view.position = Vec3(0, 0, -10);
    auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
    line->SetPositions({Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(2, 2, 0)});
    line->startWidth = line->endWidth = 0.5f;
    // Two segments of 2 units each, which is also where the u of 4 at the last point comes from.
    EXPECT_FLOAT_EQ(line->Length(), 4.f);
    GeometryBuffer geo;
    line->AppendGeometry(geo, view);
    ASSERT_EQ(geo.vertices.size(), 6u);  // two per point
    EXPECT_EQ(geo.indices.size(), 12u);  // two triangles per segment
    EXPECT_NEAR(glm::length(geo.vertices[0].position - geo.vertices[1].position), 0.5f, 1e-4f);
    // Vertices come in pairs per point, so index 4 is the first of the pair at the third and last
    // point.
    EXPECT_NEAR(geo.vertices[4].uv.x, 4.f, 1e-4f);  // u counts length in texture repeats
    // One point makes no segment, so a line this short must yield no triangles rather than fail.
    line->SetPositionCount(1);
    geo.Clear();
    line->AppendGeometry(geo, view);
    EXPECT_TRUE(geo.indices.empty());

    auto* text = GameObject::Create("label")->AddComponent<TextMesh>();
    text->text = "x2\nGO";
    text->characterSize = 2.f;
    const Vec2 size = text->Size();
    // Two lines of text at a character size of 2 give a height of 2 * 2 = 4.
    EXPECT_NEAR(size.y, 4.f, 1e-4f);
    EXPECT_GT(size.x, 1.f);
    geo.Clear();
    text->AppendGeometry(geo, view);
    // The newline starts a new row without a quad of its own, so x, 2, G and O give 4 * 6 = 24
    // indices.
    EXPECT_EQ(geo.indices.size(), 4u * 6u);  // four glyph quads
    text->outlineColor = Vec4(0, 0, 0, 1);
    geo.Clear();
    text->AppendGeometry(geo, view);
    EXPECT_EQ(geo.indices.size(), 9u * 4u * 6u);  // eight outline stamps and the text
    // Middle-centre anchoring keeps the glyphs around the object.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : geo.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The tolerances are loose because glyph shapes do not fill their line evenly; the test is for
    // anchoring, not exact metrics.
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 0.f, 0.6f);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0.f, 0.3f);
    // Bytes that are not UTF-8 fall back to a replacement glyph instead of failing.
    text->text = std::string("a\xff\xfe");
    geo.Clear();
    EXPECT_NO_THROW(text->AppendGeometry(geo, view));
}

TEST(FontAtlas, AMissingFontFileIsAnErrorNamingIt) {
    try {
        // Called without a Runtime, so the path in the message is the one given here.
        FontAtlas::Get("/nonexistent/font.ttf");
        ADD_FAILURE() << "loaded a missing font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
    }
}

}  // namespace
