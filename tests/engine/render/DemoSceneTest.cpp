/*
 * Builds two scenes out of engine components, steps each through a fixed run of 1/60 s frames and
 * saves the last image as a PNG beside the binary. The assertions cover only the saving, so the
 * look is left to whoever opens the file. The first scene also fills a UIDrawList by hand: its
 * helpers append quads to shared vertex and index arrays, and each batch then names a range of
 * those indices, so the order of the appending calls decides which batch a quad falls into.
 */
#include <filesystem>

#include "RenderFixture.h"
#include "engine/data/Assets.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/NamedEffects.h"

using namespace engine;
using namespace rendertest;

namespace {

std::string BuildPath(const char* file) {
    return (std::filesystem::path(TETHERDASH_BINARY).parent_path() / file).string();
}

// Adds geometry but no batch, so the caller must push one that covers these indices. The corners
// run lo, (hi.x, lo.y), hi, (lo.x, hi.y), and the two triangles share the lo-hi diagonal.
void AddDemoRect(UIDrawList& list, Vec2 lo, Vec2 hi, Vec4 color) {
    // Taken before the pushes, because indices count from the start of the whole list: a second
    // rectangle gets base 4 and the indices 4, 5, 6, 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({lo, Vec2(0, 0), color});
    list.vertices.push_back({Vec2(hi.x, lo.y), Vec2(1, 0), color});
    list.vertices.push_back({hi, Vec2(1, 1), color});
    list.vertices.push_back({Vec2(lo.x, hi.y), Vec2(0, 1), color});
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Glyph quads of `text` centred on `centre`, `height` pixels per line, as a UI batch.
void AddText(UIDrawList& list, const std::string& text, Vec2 centre, float height, Vec4 color) {
    const auto atlas = FontAtlas::Get();
    // Pixels per atlas unit: with a line height of 1.25 units, a height of 70 gives 56.
    const float px = height / atlas->lineHeight();
    float pen = centre.x - atlas->MeasureLine(text, 0, text.size()) * px * 0.5f;
    // Puts the span from baseline - ascent to baseline + descent evenly around the centre: with
    // ascent 0.9 and descent 0.3 the baseline is offset by 0.3 units and the span reaches 0.6
    // units either way.
    const float baseline = centre.y + (atlas->ascent() - atlas->descent()) * px * 0.5f;
    // Opens the batch at the current end of the index array; its count stays 0 until the glyphs
    // are in.
    UIDrawBatch batch{atlas->image(), static_cast<uint32_t>(list.indices.size()), 0, Vec4(0.f)};
    // The header has no step because NextCodepoint moves i past the character it reads.
    for (size_t i = 0; i < text.size();) {
        const Glyph* g = atlas->Find(FontAtlas::NextCodepoint(text, i));
        // i has already moved on, so skipping a character without a glyph cannot loop forever; it
        // adds no quad and leaves the pen where it was.
        if (!g) continue;
        const Vec2 lo(pen + g->quad.x * px, baseline + g->quad.y * px),
            hi(pen + g->quad.z * px, baseline + g->quad.w * px);
        const uint32_t base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.push_back({lo, Vec2(g->uv.x, g->uv.y), color});
        list.vertices.push_back({Vec2(hi.x, lo.y), Vec2(g->uv.z, g->uv.y), color});
        list.vertices.push_back({hi, Vec2(g->uv.z, g->uv.w), color});
        list.vertices.push_back({Vec2(lo.x, hi.y), Vec2(g->uv.x, g->uv.w), color});
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        pen += g->advance * px;
    }
    // Six indices for each glyph found, so three glyphs give 18.
    batch.indexCount = static_cast<uint32_t>(list.indices.size()) - batch.firstIndex;
    list.batches.push_back(batch);
}

// A small race-like scene written to build/render_demo.png for a person to look at: track,
// ball with a trail, a rope to the hook, a board label, confetti, a flag sprite and a button.
TEST_F(RenderTest, DemoSceneScreenshot) {
    m_renderer->SetMsaaSamples(4);  // smooth edges for the picture, whatever the driver
    Assets& assets = m_rt->assets();
    MakeCamera(Vec3(0, 6.f, -10), Vec3(0, 1.5f, 4));
    auto track = assets.Load<Material>("materials/Track");
    MeshRenderer* ground = MakeShape("roundedBox", Vec3(0, -0.5f, 30), track);
    ground->transform()->SetLocalScale(Vec3(7, 1, 80));
    MakeShape("box", Vec3(-3.8f, 0.f, 30), Colored(Vec4(1, 1, 1, 1)))
        ->transform()
        ->SetLocalScale(Vec3(0.6f, 0.8f, 80));
    MakeShape("box", Vec3(3.8f, 0.f, 30), Colored(Vec4(1, 1, 1, 1)))
        ->transform()
        ->SetLocalScale(Vec3(0.6f, 0.8f, 80));
    // Side and colour alternate with i % 2, and each third piece is a cylinder: i = 3 is a yellow
    // cylinder on the right at z = 21.
    for (int i = 0; i < 6; ++i) {
        const float z = 6.f + static_cast<float>(i) * 5.f;
        const Vec4 c = i % 2 ? Vec4(1.f, 0.78f, 0.2f, 1) : Vec4(0.3f, 0.65f, 1.f, 1);
        MakeShape(i % 3 == 0 ? "cylinder" : "roundedBox", Vec3(i % 2 ? 2.2f : -2.2f, 0.6f, z), Colored(c))
            ->transform()
            ->SetLocalScale(Vec3(1.2f, i % 3 == 0 ? 0.6f : 1.2f, 1.2f));
    }
    MeshRenderer* ball = MakeShape("sphere", Vec3(0, 1.2f, 0), assets.Load<Material>("materials/Ball"), 1.3f);
    auto* trail = ball->gameObject()->AddComponent<TrailRenderer>();
    trail->time = 0.6f;
    trail->startWidth = 0.9f;
    trail->colorGradient = {Vec4(1, 1, 1, 0.8f), Vec4(1, 0.8f, 0.9f, 0.f)};
    MakeShape("torus", Vec3(0.8f, 5.2f, 9), Colored(Vec4(0.55f, 0.55f, 0.6f, 1)), 0.9f)
        ->transform()
        ->SetEulerAngles(Vec3(90, 0, 0));
    MakeShape("sphere", Vec3(0.8f, 4.9f, 9), Colored(Vec4(0.2f, 0.2f, 0.25f, 1)), 0.5f);

    auto* glassGo = MakeShape("box", Vec3(-1.5f, 1.5f, 16), assets.Load<Material>("materials/Glass"));
    glassGo->transform()->SetLocalScale(Vec3(3.f, 3.f, 0.2f));

    auto* board = GameObject::Create("board");
    board->transform()->SetPosition(Vec3(2.2f, 3.4f, 14));
    MakeShape("roundedBox", Vec3(2.2f, 3.4f, 14.3f), Colored(Vec4(0.15f, 0.2f, 0.35f, 1)))
        ->transform()
        ->SetLocalScale(Vec3(2.6f, 1.4f, 0.3f));
    auto* label = board->AddComponent<TextMesh>();
    label->text = "x2";
    label->characterSize = 1.1f;
    label->color = Vec4(1, 0.9f, 0.2f, 1);
    label->outlineColor = Vec4(0.35f, 0.1f, 0, 1);

    auto* flag = GameObject::Create("flag");
    flag->transform()->SetPosition(Vec3(-2.5f, 3.2f, 6));
    auto* sprite = flag->AddComponent<SpriteRenderer>();
    sprite->SetSprite("builtin/star");
    sprite->color = Vec4(1, 0.85f, 0.1f, 1);
    sprite->size = 1.2f;
    sprite->billboard = true;

    auto* ropeGo = GameObject::Create("rope");
    auto* rope = ropeGo->AddComponent<LineRenderer>();
    rope->material = assets.Load<Material>("materials/Rope");
    rope->startWidth = rope->endWidth = 0.16f;
    rope->textureTiling = 2.f;

    UIDrawList ui;
    // The second rectangle overlaps the last 20 pixels of the first as a darker edge, and the
    // fourth covers 400 of the third's 680 pixels as a bar's fill, so the order of these calls
    // matters.
    AddDemoRect(ui, Vec2(210, 1080), Vec2(510, 1190), Vec4(0.1f, 0.75f, 0.3f, 1));
    AddDemoRect(ui, Vec2(210, 1170), Vec2(510, 1190), Vec4(0.05f, 0.5f, 0.2f, 1));
    AddDemoRect(ui, Vec2(20, 30), Vec2(700, 60), Vec4(0, 0, 0, 0.25f));
    AddDemoRect(ui, Vec2(20, 30), Vec2(420, 60), Vec4(1, 0.8f, 0.1f, 1));
    // One batch without an image for the four rectangles, 24 indices in all. It must be pushed
    // before the AddText calls, or its count would take in their glyph quads too; the first text
    // batch starts at index 24.
    ui.batches.push_back({nullptr, 0, static_cast<uint32_t>(ui.indices.size()), Vec4(0.f)});
    AddText(ui, "GO!", Vec2(360, 1128), 70.f, Vec4(1, 1, 1, 1));
    AddText(ui, "LEVEL 3", Vec2(360, 100), 44.f, Vec4(1, 1, 1, 1));
    m_renderer->SetUIDrawList(&ui);

    ParticleSystem::Spawn("Confetti", Vec3(0.f, 2.f, 12), QuatIdentity(), 1.f);
    for (int frame = 0; frame < 40; ++frame) {
        // The ball swings up and right towards the hook; the rope sags between them.
        const float t = static_cast<float>(frame) / 39.f;
        // t reaches exactly 1 on frame 39, so the saved picture has the ball at about (1.2, 1.8,
        // 3).
        const Vec3 b(std::sin(t * 1.5f) * 1.2f, 1.2f + t * 0.6f, t * 3.f);
        ball->transform()->SetPosition(b);
        // Same point as the small dark sphere placed above; move both together or the rope ends in
        // the air.
        const Vec3 hook(0.8f, 4.9f, 9);
        rope->SetPositionCount(16);
        for (int i = 0; i < 16; ++i) {
            // s runs from 0 to 1 over the 16 points. The sine is practically zero at both ends,
            // which keeps the rope on the ball and the hook, and the sag is deepest, close to 0.6,
            // around the middle.
            const float s = static_cast<float>(i) / 15.f;
            rope->SetPosition(i, glm::mix(b, hook, s) - Vec3(0, std::sin(s * 3.14159f) * 0.6f, 0));
        }
        m_rt->Frame(1.f / 60.f);
    }
    ASSERT_TRUE(m_renderer->SaveScreenshot(BuildPath("render_demo.png")));
}

// Every named effect in a grid, part way through its life: build/render_particles.png.
TEST_F(RenderTest, ParticlePresetSheet) {
    const std::vector<std::string> names = NamedParticleEffects(*m_rt);
    Camera* cam = MakeCamera(Vec3(0, 0, -30), Vec3(0, 0, 0));
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Vec4(0.2f, 0.25f, 0.35f, 1);
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // Four columns at x = -6.3, -2.1, 2.1 and 6.3. i / 4 is meant as an integer division that
        // gives the row, and rows step down by 7 from y = 8.5: effect 5 lands at (-2.1, 1.5).
        const Vec3 p(static_cast<float>(i % 4 - 1.5f) * 4.2f, static_cast<float>(1.5f - i / 4) * 7.f - 2.f,
                     0);
        ParticleSystem::Spawn(names[static_cast<size_t>(i)], p, QuatIdentity(), 1.f);
    }
    // Twelve frames come to 0.2 s of effect time.
    for (int frame = 0; frame < 12; ++frame) m_rt->Frame(1.f / 60.f);
    ASSERT_TRUE(m_renderer->SaveScreenshot(BuildPath("render_particles.png")));
}

}  // namespace
