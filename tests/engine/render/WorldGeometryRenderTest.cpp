/*
 * Draws text, lines, sprites and particles placed in the world and checks where their pixels land.
 * The fixture looks at the origin from ten units away over a plain black background without fog,
 * so a pixel that is not black belongs to the object under test. CountChanged measures shapes
 * whose outline is hard to predict, while the line is probed at single projected points. Emptied
 * or hidden objects are drawn again and must leave no changed pixel.
 */
#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using namespace rendertest;

namespace {

// Counts pixels inside a rectangle that differ from the background colour.
int CountChanged(const Image& img, int x0, int y0, int x1, int y1, const Rgb& background) {
    // The right and bottom bounds are exclusive, so rectangles that share an edge, such as the two
    // halves of the label, count no pixel twice.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Distance(PixelAt(img, x, y), background) > 60) ++n;
    return n;
}

class WorldGeometryTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the camera would be made on a fixture that was not fully set up.
        if (HasFatalFailure()) return;
        m_cam = MakeCamera(Vec3(0, 0, -10), Vec3(0, 0, 0));
        m_cam->clearFlags = CameraClearFlags::SolidColor;
        m_cam->backgroundColor = Vec4(0, 0, 0, 1);
        // Fog would tint the objects and spoil the exact colours expected of the line and the
        // sprite.
        RenderSettings::Current().fog = false;
    }
    Camera* m_cam = nullptr;
};

TEST_F(WorldGeometryTest, TextMeshDrawsGlyphPixelsAroundItsObjectAndNothingWhenEmpty) {
    auto* go = GameObject::Create("label");
    auto* text = go->AddComponent<TextMesh>();
    text->text = "HELLO";
    text->characterSize = 1.5f;
    text->color = Vec4(1, 1, 0, 1);
    const Image img = Frame();
    // The label is centred on the screen and about 5 units wide at 10 units away.
    const int changed = CountChanged(img, 0, 0, img.width, img.height, Rgb{0, 0, 0});
    // The box is 520x200 pixels around the screen's middle. When its count equals the whole
    // screen's, no text pixel lies outside it.
    const int inBox = CountChanged(img, 100, 540, 620, 740, Rgb{0, 0, 0});
    EXPECT_GT(changed, 2000);
    EXPECT_EQ(inBox, changed) << "text pixels outside the label's box";
    // Both halves need ink, which fails a label that starts or ends at its object instead of being
    // centred on it.
    EXPECT_GT(CountChanged(img, 100, 540, 360, 740, Rgb{0, 0, 0}), 500) << "left half";
    EXPECT_GT(CountChanged(img, 360, 540, 620, 740, Rgb{0, 0, 0}), 500) << "right half";
    text->text.clear();
    // The same object is still there with an empty string, so this also shows that the earlier
    // glyphs are not left on screen.
    EXPECT_EQ(CountChanged(Frame(), 0, 0, img.width, img.height, Rgb{0, 0, 0}), 0);
}

TEST_F(WorldGeometryTest, ALineIsAThickRibbonAlongItsPoints) {
    auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
    line->SetPositions({Vec3(-3, -2, 0), Vec3(3, -2, 0)});
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Vec4(0, 1, 0, 1);
    const Image img = Frame();
    int x = 0, y = 0, yTop = 0, yBottom = 0;
    ScreenPixel(*m_cam, Vec3(0, -2, 0), x, y);
    // Half the width of 0.5 on each side of y = -2 puts the ribbon's edges at -1.75 and -2.25. All
    // three points share x = 0, so x keeps the same column when it is written again.
    ScreenPixel(*m_cam, Vec3(0, -1.75f, 0), x, yTop);
    ScreenPixel(*m_cam, Vec3(0, -2.25f, 0), x, yBottom);
    EXPECT_LT(Distance(PixelAt(img, x, y), Rgb{0, 255, 0}), 12);
    // Probes three pixels inside each edge and four outside it allow for rounding, yet still catch
    // a wrong width.
    EXPECT_LT(Distance(PixelAt(img, x, yTop + 3), Rgb{0, 255, 0}), 12);
    EXPECT_LT(Distance(PixelAt(img, x, yBottom - 3), Rgb{0, 255, 0}), 12);
    EXPECT_LT(Distance(PixelAt(img, x, yTop - 4), Rgb{0, 0, 0}), 12) << "thicker than asked";
    EXPECT_LT(Distance(PixelAt(img, x, yBottom + 4), Rgb{0, 0, 0}), 12) << "thicker than asked";
}

TEST_F(WorldGeometryTest, SpritesAndParticlesDrawAndHideWithTheirObjects) {
    auto* flag = GameObject::Create("flag");
    flag->transform()->SetPosition(Vec3(-2, 2, 0));
    auto* sprite = flag->AddComponent<SpriteRenderer>();
    sprite->SetSprite("builtin/square");
    sprite->color = Vec4(1, 0, 1, 1);
    ParticleSystem* ps = ParticleSystem::Spawn("BallHit", Vec3(2, -2, 0));
    const Image img = Frame();
    int sx = 0, sy = 0, px = 0, py = 0;
    ScreenPixel(*m_cam, Vec3(-2, 2, 0), sx, sy);
    ScreenPixel(*m_cam, Vec3(2, -2, 0), px, py);
    EXPECT_LT(Distance(PixelAt(img, sx, sy), Rgb{255, 0, 255}), 12);
    // Particles scatter, so no single pixel can be relied on. A count over a 160x160 square around
    // the spawn point is used instead.
    EXPECT_GT(CountChanged(img, px - 80, py - 80, px + 80, py + 80, Rgb{0, 0, 0}), 100);
    flag->SetActive(false);
    ps->gameObject()->SetActive(false);
    // Both objects are hidden before this one frame, so a single pixel left by either of them
    // fails the check.
    EXPECT_EQ(CountChanged(Frame(), 0, 0, img.width, img.height, Rgb{0, 0, 0}), 0);
}

}  // namespace
