/*
 * Checks canvases placed in the 3D world: where their quads land on screen, and that touches hit
 * them at the same place. The view comes either from a matrix given to the UI system or from an
 * object tagged as the main camera. Tests scale a canvas down to world units, run a frame, and
 * compare vertices or raycasts with positions worked out separately. Without a view, a world
 * canvas draws nothing.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "UiFixture.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"

using namespace uitest;

namespace {
struct WorldCanvasTest : UiFixture {};
}  // namespace

TEST_F(WorldCanvasTest, DrawsThroughTheCameraBehindOverlays) {
    Canvas* world = MakeCanvas("Label");
    world->SetRenderMode(RenderMode::WorldSpace);
    world->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    world->transform()->SetLocalScale(Vec3(0.01f));  // 2 x 1 world units
    RectTransform* r = MakeRect(world, {0, 0});
    r->Stretch();
    r->gameObject()->AddComponent<UIImage>()->SetColor(Vec4(0, 1, 0, 1));
    Canvas* overlay = MakeCanvas("Hud");
    MakeImage(overlay, {10, 10});

    Frame();
    EXPECT_EQ(ui->drawList().vertices.size(), 4u);  // no camera yet: only the overlay

    // An orthographic camera 20 units across, looking down +z.
    ui->SetWorldViewProjection(glm::ortho(-10.f, 10.f, -10.f, 10.f, -10.f, 10.f));
    Frame();
    const UIDrawList& list = ui->drawList();
    ASSERT_EQ(list.vertices.size(), 8u);
    Rect px{Vec2(1e9f), Vec2(-1e9f)};
    for (size_t i = 0; i < 4; ++i) {  // the world canvas comes first
        px.min = glm::min(px.min, list.vertices[i].position);
        px.max = glm::max(px.max, list.vertices[i].position);
        EXPECT_EQ(list.vertices[i].color, Vec4(0, 1, 0, 1));
    }
    // 20 units cover 720 by 1280 pixels, so one unit is 36 pixels wide and 64 high. The 2 by 1
    // canvas around the centre (360, 640) therefore spans 324 to 396 and 608 to 672.
    EXPECT_NEAR(px.min.x, 324.f, 0.01f);
    EXPECT_NEAR(px.max.x, 396.f, 0.01f);
    EXPECT_NEAR(px.min.y, 608.f, 0.01f);
    EXPECT_NEAR(px.max.y, 672.f, 0.01f);
    EXPECT_TRUE(ui->IsPointerOverUI(Vec2(330, 640)));
    EXPECT_FALSE(ui->IsPointerOverUI(Vec2(320, 640)));
}

TEST_F(WorldCanvasTest, AButtonOnATiltedCanvasSeenInPerspectiveTakesClicksWhereItShows) {
    Canvas* world = MakeCanvas("Board");
    world->SetRenderMode(RenderMode::WorldSpace);
    world->GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    world->transform()->SetLocalScale(Vec3(0.01f));
    world->transform()->SetPosition(Vec3(1.f, 0.5f, 6.f));
    world->transform()->SetEulerAngles(Vec3(20.f, 30.f, 0.f));
    // Covers x 0 to 100 and y -50 to 50 on the canvas, so of the points tried below (5, 45) is
    // just inside and (120, 0) is outside.
    UIImage* image = MakeImage(world, {100, 100}, {50, 0});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    const Mat4 viewProjection = glm::perspective(glm::radians(60.f), 720.f / 1280.f, 0.1f, 100.f) *
                                glm::lookAt(Vec3(0.f), Vec3(0, 0, 1), Vec3(0, 1, 0));
    ui->SetWorldViewProjection(viewProjection);

    // Where a point of the canvas lands on screen, by the same camera.
    auto onScreen = [&](Vec2 canvasPoint) {
        // Dividing by w gives -1 to 1 on both axes. x maps to 0 to 720; y is flipped, because it
        // points up in clip space but down on screen, so the centre comes out at (360, 640).
        const Vec4 clip =
            viewProjection * Vec4(world->transform()->TransformPoint(Vec3(canvasPoint, 0.f)), 1.f);
        return Vec2((clip.x / clip.w + 1.f) * 360.f, (1.f - clip.y / clip.w) * 640.f);
    };
    const Vec2 screen = onScreen({50, 0});
    Frame();
    EXPECT_EQ(ui->Raycast(screen), image);
    EXPECT_EQ(ui->Raycast(onScreen({120, 0})), nullptr);  // beside the button
    EXPECT_EQ(ui->Raycast(onScreen({5, 45})), image);     // near its corner
    input->PointerDown(1, screen);
    Frame();
    input->PointerUp(1);
    Frame();
    EXPECT_EQ(clicks, 1);
    // Behind the camera it catches nothing.
    world->transform()->SetPosition(Vec3(1.f, 0.5f, -6.f));
    // Dividing by the negative w of a point behind the eye would still yield a screen position, so
    // such points have to be ruled out. No frame runs after the move: the raycast goes by the
    // current transform.
    EXPECT_EQ(ui->Raycast(screen), nullptr);
}

TEST_F(WorldCanvasTest, FollowsTheMainCameraAndAgreesWithItsScreenPoints) {
    GameObject* camObject = GameObject::Create("Main Camera");
    // The tag is how the UI finds its view here; this test never sets a matrix itself.
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition(Vec3(0, 2, -5));
    camObject->transform()->LookAt(Vec3(0, 0, 5));
    const Camera* camera = camObject->AddComponent<Camera>();
    Canvas* world = MakeCanvas("Label");
    world->SetRenderMode(RenderMode::WorldSpace);
    world->GetComponent<RectTransform>()->SetSizeDelta({100, 100});
    world->transform()->SetLocalScale(Vec3(0.01f));
    world->transform()->SetPosition(Vec3(1, 1, 5));
    // A marker at the canvas's right edge: the camera must see it where the UI draws it.
    RectTransform* marker = MakeRect(world, {2, 2}, {0, 0}, {1, 0.5f});
    // Anchored at (1, 0.5) of a canvas 100 wide, the marker is centred on canvas point (50, 0),
    // the one projected below.
    marker->gameObject()->AddComponent<UIImage>();
    Frame();
    const UIDrawList& list = ui->drawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners, so their midpoint is the marker's centre. Perspective
    // makes that slightly inexact, which the half-pixel tolerance and the tiny marker allow for.
    const Vec2 drawn = (list.vertices[0].position + list.vertices[2].position) * 0.5f;
    const Vec3 expected = camera->WorldToScreenPoint(world->transform()->TransformPoint(Vec3(50, 0, 0)));
    EXPECT_NEAR(drawn.x, expected.x, 0.5f);
    EXPECT_NEAR(drawn.y, expected.y, 0.5f);
    EXPECT_EQ(ui->Raycast(Vec2(expected)), marker->GetComponent<UIImage>());
}
