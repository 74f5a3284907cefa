// Words in the world (floating feedback, hoop signs, coin counts) are part of the scene: they
// draw under the interface, so a label the camera sees behind a HUD element never covers it.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/data/Template.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/RenderFixture.h"

using namespace rendertest;

TEST_F(RenderTest, AWorldLabelDrawsUnderTheInterface) {
    auto* ui = m_rt->AddSubsystem(std::make_unique<engine::UISystem>());
    m_renderer->SetUIDrawList(&ui->drawList());
    engine::Camera* cam = MakeCamera(engine::Vec3(0, 0, -10), engine::Vec3(0, 0, 0));
    // A big red word filling the middle of the view, and a blue HUD panel over the middle.
    auto* word = engine::GameObject::Create("Word")->AddComponent<engine::TextMesh>();
    word->text = "WOW";
    word->characterSize = 6.f;
    word->color = engine::Vec4(1, 0, 0, 1);
    const engine::Template hud("test/hud.json", nlohmann::json::parse(R"({"name": "Hud", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "m_SortingOrder": 0}],
      "children": [{"name": "Panel", "components": [
        {"type": "RectTransform", "m_SizeDelta": [300, 300]},
        {"type": "Image", "m_Color": "#0000ff"}]}]})"));
    engine::Instantiate(hud);
    const engine::Image img = Frame();
    int x = 0, y = 0;
    ScreenPixel(*cam, engine::Vec3(0.f), x, y);
    const Rgb centre = PixelAt(img, x, y);
    EXPECT_LT(Distance(centre, {0, 0, 255}), 40)
        << "the panel, not the word: " << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
    // Beside the panel the word shows: the label is drawn, just under the interface.
    bool redSeen = false;
    for (int dx = 160; dx < img.width / 2 && !redSeen; dx += 4) {
        const Rgb p = PixelAt(img, x + dx * img.width / 720, y);
        redSeen = p.r > 150 && p.g < 90 && p.b < 90;
    }
    EXPECT_TRUE(redSeen);
}
