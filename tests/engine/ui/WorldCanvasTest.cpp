#include <glm/gtc/matrix_transform.hpp>

#include "UiFixture.h"

using namespace uitest;

namespace {
struct WorldCanvasTest : UiFixture {};
}  // namespace

TEST_F(WorldCanvasTest, DrawsThroughTheCameraBehindOverlaysAndCatchesNoTouches) {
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
    EXPECT_NEAR(px.min.x, 324.f, 0.01f);
    EXPECT_NEAR(px.max.x, 396.f, 0.01f);
    EXPECT_NEAR(px.min.y, 608.f, 0.01f);
    EXPECT_NEAR(px.max.y, 672.f, 0.01f);
    EXPECT_FALSE(ui->IsPointerOverUI(Vec2(330, 640)));
}
