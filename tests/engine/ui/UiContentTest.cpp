/*
 * Builds UI from JSON templates instead of code and checks that fields reach their components,
 * that bad values stop the build, and that sprites come from the content folder. JSON text is
 * parsed into a Template, and Instantiate turns that into live objects; a bad field surfaces there
 * as a ContentError. The first two tests use the fixture's runtime. The sprite test creates its
 * own, because the content folder is handed over when a runtime is constructed.
 */
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "UiFixture.h"

#include "engine/data/ContentError.h"
#include "engine/data/Template.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {
struct UiContentTest : UiFixture {
    // The file name is just a label here, as the JSON comes from the argument. Error messages
    // begin with it, and the broken-field test relies on that.
    GameObject* Build(const char* json) {
        return Instantiate(Template("ui/test.json", nlohmann::json::parse(json)));
    }
};
}  // namespace

TEST_F(UiContentTest, ATemplateBuildsAWorkingScreen) {
    GameObject* root = Build(R"({
        "name": "Hud",
        "components": [{"type": "RectTransform"}, {"type": "Canvas", "m_SortingOrder": 3, "m_MatchWidthOrHeight": 1},
                       {"type": "CanvasGroup", "m_Alpha": 0.5}],
        "children": [
          {"name": "Play", "components": [
             {"type": "RectTransform", "m_AnchorMin": [0.5, 0], "m_AnchorMax": [0.5, 0], "m_Pivot": [0.5, 0],
              "m_SizeDelta": [300, 120], "m_AnchoredPosition": [0, 100]},
             {"type": "Image", "m_Color": "#ff8000", "m_CornerRadius": 24},
             {"type": "Button", "m_TargetGraphic": "Play"}],
           "children": [{"name": "Label", "components": [
             {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
             {"type": "Text", "m_Text": "PLAY", "m_FontSize": 48, "m_Alignment": "MiddleCenter",
              "m_OutlineWidth": 2}]}]},
          {"name": "Grid", "components": [{"type": "RectTransform"},
             {"type": "GridLayoutGroup", "m_CellSize": [10, 10], "m_Constraint": "FixedColumnCount",
              "m_Padding": {"m_Left": 4}}]},
          {"name": "Stick", "components": [{"type": "RectTransform", "m_AnchorMax": [1, 0.5]},
             {"type": "FloatingJoystick", "m_Radius": 90}]}
        ]})");
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder(), 3);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    auto* play = root->transform()->Find("Play")->gameObject();
    auto* button = play->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // The template gives the target graphic as the name "Play", which resolves to the image on the
    // object of that name, here the button's own.
    EXPECT_EQ(button->targetGraphic(), play->GetComponent<UIImage>());
    // Hex pairs are divided by 255, so 80 becomes 128/255. Alpha is 1 when the string leaves it
    // out.
    EXPECT_EQ(play->GetComponent<UIImage>()->color(), Vec4(1.f, 128.f / 255.f, 0.f, 1.f));
    // Anchor and pivot sit at the bottom edge, raised by 100. Screen y grows downwards, so the
    // lower edge is 1280 - 100 = 1180 and the upper one 1060.
    EXPECT_EQ(play->GetComponent<RectTransform>()->ScreenRect().max.y, 1180.f);
    EXPECT_FLOAT_EQ(
        root->transform()->Find("Stick")->gameObject()->GetComponent<FloatingJoystick>()->radius(), 90.f);

    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    // Hits the middle of the button, halfway between 1060 and 1180. The label is stretched over
    // the whole button, yet the press must still get through to it. Press and release each get a
    // frame of their own.
    input->PointerDown(1, Vec2(360, 1120));
    Frame();
    input->PointerUp(1);
    Frame();
    EXPECT_EQ(clicks, 1);
    // Rounded panel plus outlined label: two batches, the label's nine copies of four letters.
    const UIDrawList& list = ui->drawList();
    ASSERT_EQ(list.batches.size(), 2u);
    // Nine copies of four letters at six indices each are 216. The label's batch comes second, so
    // it is drawn over the panel.
    EXPECT_EQ(list.batches[1].indexCount, 9u * 4u * 6u);
}

TEST_F(UiContentTest, BrokenFieldsStopWithTheFileAndThePath) {
    // A template with one bad field, and a piece of text its error message must contain.
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Image", "m_Sprite": "ui/nothing-here.png"}]})", "m_Sprite"},
        {R"({"components": [{"type": "Text", "m_Font": "/no/such/font.ttf"}]})", "m_Font"},
        // A font path outside the content and system font folders, also by "..".
        {R"({"components": [{"type": "Text", "m_Font": "/etc/hostname"}]})", "m_Font"},
        {R"({"components": [{"type": "Text", "m_Font": "/usr/share/fonts/../../../etc/hostname"}]})", "m_Font"},
        {R"({"components": [{"type": "Text", "m_FontSize": 100000}]})", "m_FontSize: expected a number in 1..512"},
        {R"({"components": [{"type": "Text", "m_Alignment": "Middle"}]})", "m_Alignment"},
        {R"({"components": [{"type": "Image", "m_FillMethod": "Diagonal"}]})", "m_FillMethod"},
        {R"({"components": [{"type": "Canvas", "m_RenderMode": 1}]})", "m_RenderMode"},
        {R"({"components": [{"type": "RectTransform", "m_Pivot": [0.5]}]})", "m_Pivot"},
    };
    for (const Case& c : cases) {
        try {
            Build(c.json);
            // Records the failure and goes on, so one accepted template does not hide the results
            // of the rest.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            // Searching backwards from position 0 can match nowhere but at the start, so this
            // tests for a prefix.
            EXPECT_EQ(msg.rfind("ui/test.json: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
}

TEST(UiSpriteTest, ASpriteFieldLoadsAPictureFromTheContentFolderOnce) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("td_ui_sprites_" + std::to_string(::getpid()));
    fs::create_directories(dir / "ui");
    // Two rows of three RGBA texels. The alpha values differ, so a loader that dropped or forced
    // alpha would show up.
    const uint8_t pixels[2 * 3 * 4] = {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                                       255, 255, 255, 128, 0, 0,   0, 0,   9, 9, 9,   9};
    ASSERT_TRUE(stbi_write_png((dir / "ui/dots.png").c_str(), 3, 2, 4, pixels, 3 * 4));
    RuntimeOptions options;
    options.contentDir = dir.string();
    Runtime rt(options);
    // The field says "ui/dots" without an extension, and the picture is found as ui/dots.png.
    GameObject* go = Instantiate(Template(
        "ui/t.json", nlohmann::json::parse(R"({"components": [{"type": "Image", "m_Sprite": "ui/dots"}]})")));
    const auto& sprite = go->GetComponent<UIImage>()->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    // A row takes 3 * 4 = 12 bytes, and alpha is 3 further on: byte 15.
    EXPECT_EQ(sprite->pixels[4 * 3 + 3], 128);  // first texel of the second row
    GameObject* copy = Instantiate(*go);
    // Compares pointers: the copy has to share the loaded picture, not hold an equal one.
    EXPECT_EQ(copy->GetComponent<UIImage>()->sprite(), sprite);
    fs::remove_all(dir);
}
