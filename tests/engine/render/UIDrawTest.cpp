/*
 * Hands hand-built UI vertex lists to the renderer and checks the pixels they cover on top of a 3D
 * scene. AddRect appends a quad as a batch of its own, SetUIDrawList takes the list's address, and
 * the following Frame calls draw it, so the list is kept alive across them. Coordinates are pixels
 * from the top left unless a reference size is given. Probes close to both sides of an edge catch
 * quads that are shifted, too large or not clipped.
 */
#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// The clip is x, y, width and height. The all-zero default means no clipping, which the red quad
// relies on to show in full.
void AddRect(UIDrawList& list, Vec2 lo, Vec2 hi, Vec4 color, Vec4 clip = Vec4(0.f),
             std::shared_ptr<const Image> texture = nullptr) {
    // Read before the vertices are added, so the indices point at this quad's own corners: the
    // second quad gets base 4 and the indices 4, 5, 6, 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({lo, Vec2(0, 0), color});
    list.vertices.push_back({Vec2(hi.x, lo.y), Vec2(1, 0), color});
    list.vertices.push_back({hi, Vec2(1, 1), color});
    list.vertices.push_back({Vec2(lo.x, hi.y), Vec2(0, 1), color});
    UIDrawBatch b;
    b.texture = std::move(texture);
    // Must be taken before the indices are inserted; for the third quad it is 12.
    b.firstIndex = static_cast<uint32_t>(list.indices.size());
    b.indexCount = 6;
    b.clip = clip;
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.batches.push_back(b);
}

TEST_F(RenderTest, UIQuadsCoverTheirPixelsOverTheSceneWithBlendingAndScissor) {
    MakeCamera(Vec3(0, 0, -6), Vec3(0, 0, 0));
    MakeShape("box", Vec3(0), Colored(Vec4(0, 0, 1, 1), ShaderKind::Unlit), 3.f);
    UIDrawList list;
    AddRect(list, Vec2(100, 200), Vec2(300, 400), Vec4(1, 0, 0, 1));
    // Half-transparent white over the middle of the blue box.
    AddRect(list, Vec2(310, 590), Vec2(410, 690), Vec4(1, 1, 1, 0.5f));
    // A big green quad clipped to a 50x60 window at (500, 1000).
    AddRect(list, Vec2(400, 900), Vec2(700, 1200), Vec4(0, 1, 0, 1), Vec4(500, 1000, 50, 60));
    // A textured quad: the texture's texel colour multiplies the vertex colour.
    auto tex = std::make_shared<Image>();
    tex->width = tex->height = 2;
    // Four texels of four bytes each make 16. Clearing bytes 1, 5, 9 and 13 below removes green
    // from each texel.
    tex->pixels.assign(16, 255);
    for (int i = 0; i < 4; ++i) tex->pixels[static_cast<size_t>(i * 4 + 1)] = 0;  // magenta
    AddRect(list, Vec2(20, 1100), Vec2(120, 1200), Vec4(1, 1, 1, 1), Vec4(0.f), tex);
    m_renderer->SetUIDrawList(&list);
    const Image img = Frame();

    struct Probe {
        int x, y;
        Rgb expected;
        const char* what;
    };
    // The blended probe is worked out per channel: half of white's 255 plus half of blue's (0, 0,
    // 255) gives about (128, 128, 255).
    const Probe probes[] = {
        {101, 201, {255, 0, 0}, "red quad, top left corner"},
        {298, 398, {255, 0, 0}, "red quad, bottom right corner"},
        {360, 640, {128, 128, 255}, "white at half alpha over blue"},
        {505, 1005, {0, 255, 0}, "inside the scissor"},
        {70, 1150, {255, 0, 255}, "textured quad"},
    };
    for (const Probe& p : probes) EXPECT_LT(Distance(PixelAt(img, p.x, p.y), p.expected), 12) << p.what;
    // Here expected is the colour that must not appear. The scissor ends at x = 550 and y = 1060,
    // so (555, 1065) lies five pixels past it both ways.
    const Probe outside[] = {
        {99, 199, {255, 0, 0}, "just outside the red quad"},
        {302, 402, {255, 0, 0}, "just past the red quad"},
        {450, 950, {0, 255, 0}, "green quad outside its scissor"},
        {555, 1065, {0, 255, 0}, "just past the scissor"},
    };
    for (const Probe& p : outside) EXPECT_GT(Distance(PixelAt(img, p.x, p.y), p.expected), 100) << p.what;

    // Replacing the texture's pixels (a new version) shows on the next frame.
    tex->pixels.assign(16, 255);
    // The image is the same object at the same size, so the version is what marks its pixels as
    // changed.
    tex->version++;
    EXPECT_LT(Distance(PixelAt(Frame(), 70, 1150), Rgb{255, 255, 255}), 12);

    // A list in a reference canvas is stretched over the window.
    UIDrawList half;
    AddRect(half, Vec2(0, 0), Vec2(180, 320), Vec4(1, 1, 0, 1));
    // A 360x640 canvas on a 720x1280 window doubles both axes, so the corner (180, 320) lands at
    // (360, 640), with one probe five pixels before it and one five past it.
    m_renderer->SetUIDrawList(&half, Vec2(360, 640));
    const Image scaled = Frame();
    EXPECT_LT(Distance(PixelAt(scaled, 355, 635), Rgb{255, 255, 0}), 12);
    EXPECT_GT(Distance(PixelAt(scaled, 365, 645), Rgb{255, 255, 0}), 100);
}

}  // namespace
