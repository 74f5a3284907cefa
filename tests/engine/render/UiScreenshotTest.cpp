// The engine's UI through the real renderer: canvases laid out by the UI system, read back as
// pixels from the window.
#include "RenderFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace rendertest;

namespace {
// Both anchors are the same point, so the rectangle does not stretch with its parent and its size
// is exactly the size delta. The position is the pivot's offset from that anchor, with y pointing
// up.
RectTransform* UiRect(GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
    GameObject* go = GameObject::Create("ui");
    go->transform()->SetParent(parent->transform(), false);
    auto* r = go->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}
}  // namespace

TEST_F(RenderTest, UiImageAtAnAnchorCoversItsPixelsAndTextInks) {
    MakeCamera(Vec3(0, 0, -6), Vec3(0, 0, 0));
    m_rt->AddSubsystem(std::make_unique<InputSystem>())->SetScreenSize(m_window->width(), m_window->height());
    auto* ui = m_rt->AddSubsystem(std::make_unique<UISystem>());
    // The renderer is given the UI system's own list while the canvas does not exist yet. The
    // single Frame call below therefore has to lay out the canvas, fill the list and draw it.
    m_renderer->SetUIDrawList(&ui->drawList());

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // 200x100 reference pixels, 40 in from the right and 60 down from the top.
    UiRect(canvas, {1, 1}, {1, 1}, {200, 100}, {-40, -60})
        ->gameObject()
        ->AddComponent<UIImage>()
        ->SetColor(Vec4(1, 0, 0, 1));
    auto* label =
        UiRect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 200}, {0, 0})->gameObject()->AddComponent<Text>();
    label->SetText("TETHER");
    label->SetFontSize(120);
    label->SetColor(Vec4(1, 1, 0, 1));

    const Image img = Frame();
    // The window may not be 720x1280: reference pixels scale to it.
    const float sx = img.width / 720.f, sy = img.height / 1280.f;
    auto at = [&](float x, float y) {
        return PixelAt(img, static_cast<int>(x * sx), static_cast<int>(y * sy));
    };
    // The image's right edge is at 720 - 40 = 680 and its top at 60, so it spans x 480 to 680 and
    // y 60 to 160. The probes lie five pixels inside or outside those edges.
    EXPECT_LT(Distance(at(485, 65), {255, 0, 0}), 12) << "image, top left";
    EXPECT_LT(Distance(at(675, 155), {255, 0, 0}), 12) << "image, bottom right";
    EXPECT_GT(Distance(at(475, 65), {255, 0, 0}), 100) << "left of the image";
    EXPECT_GT(Distance(at(685, 110), {255, 0, 0}), 100) << "right of the image";
    EXPECT_GT(Distance(at(580, 165), {255, 0, 0}), 100) << "below the image";

    // Every second pixel in the label's area is sampled, 300 * 80 = 24000 points. Asking for 500
    // yellow ones proves that letters were inked without depending on their exact shapes.
    int yellow = 0;
    for (float y = 560; y < 720; y += 2)
        for (float x = 60; x < 660; x += 2) yellow += Distance(at(x, y), {255, 255, 0}) < 40;
    EXPECT_GT(yellow, 500) << "letters in yellow";
    // The label's rectangle ends at y = 740, so a row at 900 must hold no yellow at all.
    int outside = 0;
    for (float x = 0; x < 720; x += 2) outside += Distance(at(x, 900), {255, 255, 0}) < 40;
    EXPECT_EQ(outside, 0);
}
