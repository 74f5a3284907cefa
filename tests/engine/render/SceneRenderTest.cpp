/*
 * Renders small scenes through the engine and checks the colours that come back. The tests place a
 * camera and shapes, call Frame for an image, and read pixels either where ScreenPixel projects a
 * world point or at the screen's middle, (360, 640). Distance gives the gap between two colours,
 * so limits on it act as tolerances. RenderSettings::Current() and the materials are shared state
 * read when drawing, so a change has to be made before the Frame call that should show it.
 */
#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

TEST_F(RenderTest, RedSphereIsRedAtItsProjectedCentreAndSkyAroundIt) {
    Camera* cam = MakeCamera(Vec3(0, 2, -6), Vec3(0, 1, 0));
    const Vec3 centre(0.8f, 1.4f, 0.f);  // off the screen's middle: the projection must place it
    MakeShape("sphere", centre, Colored(Vec4(1, 0, 0, 1)));
    const Image img = Frame();
    int x = 0, y = 0;
    ScreenPixel(*cam, centre, x, y);
    // Pixel y grows downwards, so a centre higher than the camera's aim point lands at y below
    // 640. These are ASSERTs because a point at the exact middle would be found even by a broken
    // projection, and the colour checks would then prove little.
    ASSERT_GT(x, 360);  // right of the middle, and above it
    ASSERT_LT(y, 640);
    const Rgb c = PixelAt(img, x, y);
    // Bounds per channel leave room for the brightness of the red to vary, while green and blue
    // must stay low.
    EXPECT_GT(c.r, 130);
    EXPECT_LT(c.g, 70);
    EXPECT_LT(c.b, 70);
    // Well away from the sphere there is sky: not red, not black.
    const Rgb sky = PixelAt(img, 40, 40);
    EXPECT_GT(sky.b, 150);
    EXPECT_LT(sky.r, 200);
}

TEST_F(RenderTest, DenserFogPullsAFarObjectTowardsTheFogColour) {
    Camera* cam = MakeCamera(Vec3(0, 0, 0), Vec3(0, 0, 1));
    const Vec3 far(0, 0, 60);
    MakeShape("box", far, Colored(Vec4(1, 1, 1, 1), ShaderKind::Unlit), 8.f);
    RenderSettings& rs = RenderSettings::Current();
    rs.fogColor = Vec4(0.1f, 0.2f, 0.9f, 1.f);
    // The fog colour in bytes: 0.1 * 255 = 25.5 rounds to 26, 0.2 * 255 is 51 and 0.9 * 255 =
    // 229.5 rounds to 230.
    const Rgb fog{26, 51, 230};
    int x = 0, y = 0;
    ScreenPixel(*cam, far, x, y);
    // Starts far above the distance between two colours, so the first density, 0, passes and sets
    // the baseline for the others.
    int previous = 1 << 30;
    for (float density : {0.f, 0.01f, 0.02f, 0.05f}) {
        rs.fogDensity = density;
        const Rgb c = PixelAt(Frame(), x, y);
        const int d = Distance(c, fog);
        // Strictly less: a density that leaves the colour where it was fails as well as one that
        // moves it away from the fog.
        EXPECT_LT(d, previous) << "density " << density;
        previous = d;
    }
    EXPECT_LT(previous, 40);  // thick fog hides it
    // The density is still 0.05 from the last round, so a white box here shows that the flag alone
    // switches fog off.
    rs.fog = false;
    EXPECT_LT(Distance(PixelAt(Frame(), x, y), Rgb{255, 255, 255}), 10);  // fog off: white again
}

TEST_F(RenderTest, ChangingASharedMaterialRecoloursEveryRendererUsingIt) {
    Camera* cam = MakeCamera(Vec3(0, 0, -8), Vec3(0, 0, 0));
    auto shared = Colored(Vec4(1, 1, 1, 1), ShaderKind::Unlit);
    MakeShape("box", Vec3(-1.5f, 0, 0), shared);
    MakeShape("box", Vec3(1.5f, 0, 0), shared);
    MeshRenderer* own = MakeShape("box", Vec3(0, 2, 0), shared);
    own->material()->SetColor(Vec4(1, 0, 0, 1));  // its own copy from here on

    // This comes after the third box took its copy. The change has to reach the two renderers that
    // still hold the shared material and leave the red one alone.
    shared->SetColor("_Color", Vec4(0, 1, 0, 1));
    const Image img = Frame();
    for (const Vec3& p : {Vec3(-1.5f, 0, 0), Vec3(1.5f, 0, 0)}) {
        int x = 0, y = 0;
        ScreenPixel(*cam, p, x, y);
        const Rgb c = PixelAt(img, x, y);
        EXPECT_LT(Distance(c, Rgb{0, 255, 0}), 12) << "box at x=" << p.x;
    }
    int x = 0, y = 0;
    ScreenPixel(*cam, Vec3(0, 2, 0), x, y);
    EXPECT_LT(Distance(PixelAt(img, x, y), Rgb{255, 0, 0}), 12) << "the renderer with its own material";
}

TEST_F(RenderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    Camera* cam = MakeCamera(Vec3(0, 0, -6), Vec3(0, 0, 0));
    MeshRenderer* r = MakeShape("box", Vec3(0), Colored(Vec4(1, 0, 0, 1), ShaderKind::Unlit));
    int x = 0, y = 0;
    ScreenPixel(*cam, Vec3(0), x, y);
    // The box must be seen first, otherwise the checks for its absence below would pass on a scene
    // that never drew it.
    EXPECT_LT(Distance(PixelAt(Frame(), x, y), Rgb{255, 0, 0}), 12);
    r->SetEnabled(false);
    EXPECT_GT(Distance(PixelAt(Frame(), x, y), Rgb{255, 0, 0}), 100);
    // The renderer is switched on again so that the last check depends on the inactive object
    // alone.
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    EXPECT_GT(Distance(PixelAt(Frame(), x, y), Rgb{255, 0, 0}), 100);
}

}  // namespace

namespace {

// What fills the screen where no object is: the gradient, a sky material, or a solid colour;
// and glass blends with what is behind it.
TEST_F(RenderTest, SkyGradientSkyMaterialSolidClearAndGlass) {
    Camera* cam = MakeCamera(Vec3(0, 0, -6), Vec3(0, 0, 0));
    RenderSettings& rs = RenderSettings::Current();
    rs.skyTopColor = Vec4(0, 0, 1, 1);
    rs.skyHorizonColor = Vec4(0, 1, 0, 1);
    rs.skyBottomColor = Vec4(1, 0, 0, 1);
    auto skyMaterial = std::make_shared<Material>(ShaderKind::Unlit);
    // Only the top colour is set. The sky material row below therefore still expects the green
    // horizon and red bottom from the render settings.
    skyMaterial->SetColor("_TopColor", Vec4(1, 1, 0, 1));
    struct Case {
        const char* what;
        std::shared_ptr<Material> skybox;
        CameraClearFlags clear;
        Rgb top, middle, bottom;
    };
    const Case cases[] = {
        {"gradient", nullptr, CameraClearFlags::Skybox, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}},
        {"sky material", skyMaterial, CameraClearFlags::Skybox, {255, 255, 0}, {0, 255, 0}, {255, 0, 0}},
        {"solid colour", nullptr, CameraClearFlags::SolidColor, {255, 0, 255}, {255, 0, 255}, {255, 0, 255}},
    };
    // Magenta is none of the sky colours, so the solid colour row cannot pass by showing a sky.
    cam->backgroundColor = Vec4(1, 0, 1, 1);
    // Looking straight up and down puts the top and bottom colours at the screen's middle.
    for (const Case& c : cases) {
        rs.skybox = c.skybox;
        cam->clearFlags = c.clear;
        // The previous case left the camera looking down. From (0, 0, -6) the origin is straight
        // ahead, which brings the horizon back to the screen's middle.
        cam->transform()->LookAt(Vec3(0, 0, 0));
        EXPECT_LT(Distance(PixelAt(Frame(), 360, 640), c.middle), 16) << c.what << " at the horizon";
        // The small z step keeps the view just off vertical; a direction parallel to the up axis
        // would leave the camera's sideways axis undefined.
        cam->transform()->LookAt(cam->transform()->position() + Vec3(0, 1, 0.001f));
        EXPECT_LT(Distance(PixelAt(Frame(), 360, 640), c.top), 16) << c.what << " straight up";
        cam->transform()->LookAt(cam->transform()->position() + Vec3(0, -1, 0.001f));
        EXPECT_LT(Distance(PixelAt(Frame(), 360, 640), c.bottom), 16) << c.what << " straight down";
    }

    rs.skybox = nullptr;
    cam->clearFlags = CameraClearFlags::SolidColor;
    // With black behind everything, red in the mixed pixel comes from the box and blue from the
    // pane.
    cam->backgroundColor = Vec4(0, 0, 0, 1);
    cam->transform()->LookAt(Vec3(0, 0, 0));
    rs.fog = false;
    MakeShape("box", Vec3(0, 0, 2), Colored(Vec4(1, 0, 0, 1), ShaderKind::Unlit), 2.f);
    auto glass = Colored(Vec4(0, 0, 1, 0.5f), ShaderKind::Transparent);
    glass->SetFloat("_Rim", 0.f);
    // The pane at z 0 stands between the camera at z -6 and the box centred at z 2, so the middle
    // pixel looks through it.
    MeshRenderer* pane = MakeShape("quad", Vec3(0, 0, 0), glass, 1.f);
    (void)pane;
    // Plain blending at alpha 0.5 would give about (128, 0, 128). The bounds sit loosely around
    // that: red above 80 means the box is visible, red below 200 means the pane dims it.
    const Rgb mixed = PixelAt(Frame(), 360, 640);
    EXPECT_GT(mixed.r, 80) << "the red box shows through";
    EXPECT_GT(mixed.b, 40) << "the glass tints it";
    EXPECT_LT(mixed.r, 200);
}

}  // namespace
