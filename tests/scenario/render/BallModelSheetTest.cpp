// Every ball model of the merge board drawn side by side on one sheet, each with its title, and
// written to ball_models.png in the working folder so a person can look at the whole line-up.
// The test checks what the eye would: each model is drawn, and each looks unlike the one below it.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/merge/MergeStats.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr int SHEET_MODEL_COUNT = 23;
constexpr int SHEET_COLUMNS = 4;
constexpr float SHEET_SPACING = 1.55f;

// The sheet's grid: cell centres in world units, row 0 at the top.
Vec3 SheetCellCentre(int i) {
    const int rows = (SHEET_MODEL_COUNT + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
    const float x = (static_cast<float>(i % SHEET_COLUMNS) - (SHEET_COLUMNS - 1) * 0.5f) * SHEET_SPACING;
    const float y = ((rows - 1) * 0.5f - static_cast<float>(i / SHEET_COLUMNS)) * SHEET_SPACING * 1.15f;
    return Vec3(x, y, 0.f);
}

// Mean colour and a coarse colour histogram of the pixels around a model.
struct SheetCellLook {
    double r = 0, g = 0, b = 0;
    std::vector<double> histogram = std::vector<double>(64, 0.0);
    int inked = 0;  // pixels that are not sky
};

SheetCellLook SheetLookAt(const Image& img, int cx, int cy, int half, const Rgb& sky) {
    SheetCellLook look;
    int n = 0;
    for (int y = cy - half; y < cy + half; ++y)
        for (int x = cx - half; x < cx + half; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const Rgb c = PixelAt(img, x, y);
            if (Distance(c, sky) < 25) continue;
            ++look.inked;
            look.r += c.r;
            look.g += c.g;
            look.b += c.b;
            look.histogram[static_cast<size_t>((c.r / 64) * 16 + (c.g / 64) * 4 + c.b / 64)] += 1;
            ++n;
        }
    if (n > 0) {
        look.r /= n;
        look.g /= n;
        look.b /= n;
        for (double& h : look.histogram) h /= n;
    }
    return look;
}

// 0 for the same colour make-up, 2 for nothing in common.
double SheetHistogramDistance(const SheetCellLook& a, const SheetCellLook& b) {
    double d = 0;
    for (size_t i = 0; i < a.histogram.size(); ++i) d += std::abs(a.histogram[i] - b.histogram[i]);
    return d;
}

}  // namespace

TEST_F(RenderTest, EveryBallModelIsDrawnAndLooksUnlikeTheOneBelowIt) {
    RenderSettings& rs = RenderSettings::Current();
    rs.fog = false;
    const Rgb sky{236, 226, 250};
    rs.skyTopColor = rs.skyHorizonColor = rs.skyBottomColor =
        Vec4(sky.r / 255.f, sky.g / 255.f, sky.b / 255.f, 1);
    Camera* cam = MakeCamera(Vec3(0, 0, -10.5f), Vec3(0, 0, 0));
    m_rt->AddSubsystem(std::make_unique<InputSystem>())->SetScreenSize(m_window->width(), m_window->height());
    auto* ui = m_rt->AddSubsystem(std::make_unique<UISystem>());
    m_renderer->SetUIDrawList(&ui->drawList());
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();

    std::vector<std::string> titles;
    for (int i = 0; i < SHEET_MODEL_COUNT; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "templates/merge/Ball%02d", i);
        GameObject* model = Instantiate(*m_rt->assets().LoadTemplate(path));
        model->transform()->SetPosition(SheetCellCentre(i));
        model->transform()->SetRotation(EulerToQuat(Vec3(-12.f, 24.f, 0.f)));
        const auto* stats = model->GetComponent<MergeStats>();
        ASSERT_NE(stats, nullptr) << path;
        titles.push_back(stats->Title);

        // The level and title under the model, in reference pixels of the overlay.
        const Vec3 below = cam->WorldToScreenPoint(SheetCellCentre(i) - Vec3(0, 0.72f, 0));
        GameObject* labelObject = GameObject::Create("Label");
        labelObject->transform()->SetParent(canvas->transform(), false);
        auto* rect = labelObject->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({170, 40});
        rect->SetAnchoredPosition({below.x, Camera::REFERENCE_HEIGHT - below.y});
        auto* label = labelObject->AddComponent<Text>();
        label->SetText(std::to_string(i + 1) + " " + stats->Title);
        label->SetFontSize(22);
        label->SetColor(Vec4(0.18f, 0.23f, 0.35f, 1));
    }

    const Image img = Frame();
    m_renderer->SaveScreenshot("ball_models.png");

    std::vector<SheetCellLook> looks;
    for (int i = 0; i < SHEET_MODEL_COUNT; ++i) {
        int x = 0, y = 0;
        ScreenPixel(*cam, SheetCellCentre(i), x, y);
        const int half =
            static_cast<int>(0.55f * SHEET_SPACING / 10.5f * static_cast<float>(img.height) * 0.9f);
        looks.push_back(SheetLookAt(img, x, y, half, sky));
        EXPECT_GT(looks.back().inked, half * half) << titles[static_cast<size_t>(i)] << " is hardly drawn";
    }
    for (int i = 1; i < SHEET_MODEL_COUNT; ++i) {
        const SheetCellLook& a = looks[static_cast<size_t>(i - 1)];
        const SheetCellLook& b = looks[static_cast<size_t>(i)];
        const double colour = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        const double makeUp = SheetHistogramDistance(a, b);
        EXPECT_TRUE(colour > 40 || makeUp > 0.5)
            << titles[static_cast<size_t>(i)] << " looks too much like " << titles[static_cast<size_t>(i - 1)]
            << " (colour " << colour << ", make-up " << makeUp << ")";
    }
}
