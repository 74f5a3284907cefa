// The merge screen drawn as a player sees it (progress bar, stats card, Buy with its price in
// coins, Play, chest counter) over a ball model, written to merge_screen.png for a person to
// look at; the test checks the buttons are drawn where they are laid out.
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/merge/MergeCanvas.h"
#include "game/merge/MergeStats.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

TEST_F(RenderTest, TheMergeScreenDrawsItsButtonsBarAndStatsOverTheBall) {
    MakeCamera(Vec3(0, 0, -6), Vec3(0, 0, 0));
    m_rt->AddSubsystem(std::make_unique<InputSystem>())->SetScreenSize(m_window->width(), m_window->height());
    auto* ui = m_rt->AddSubsystem(std::make_unique<UISystem>());
    m_renderer->SetUIDrawList(&ui->drawList());

    GameObject* model = Instantiate(*m_rt->assets().LoadTemplate("templates/merge/Ball12"));
    model->transform()->SetRotation(EulerToQuat(Vec3(-10.f, 20.f, 0.f)));
    auto* canvas =
        Instantiate(*m_rt->assets().LoadTemplate("templates/merge/MergeCanvas"))->GetComponent<MergeCanvas>();
    ASSERT_NE(canvas, nullptr);
    MergeCanvas::MergeVisualPOJO v;
    v.progressSize = 4;
    v.minorImageSize = 44;
    v.majorImageSize = 104;
    v.majorImageForegroundSize = 88;
    v.majorImageOffset = 0;
    v.minorActivated = "ui/merge/SlotOn.png";
    v.minorUnActivated = "ui/merge/SlotOff.png";
    v.currentProgressSprite = "ui/merge/Stage2.png";
    v.nextProgressSprite = "ui/merge/Stage3.png";
    canvas->InitProgressBar(v);
    canvas->SetProgressAmt(3);
    canvas->InitStatsScreen({MergeStatEnum::Control, MergeStatEnum::ShootForce, MergeStatEnum::Earnings});
    canvas->SetUpStats(*model->GetComponent<MergeStats>(), 5, false);
    canvas->SetBuyButtonCost(1250);
    canvas->SetChestCount(3);
    for (int i = 0; i < 16; ++i) m_rt->Frame(0.1f);  // bars filled, counter in place
    const Image img = Frame();
    m_renderer->SaveScreenshot("merge_screen.png");

    const float sx = img.width / 720.f, sy = img.height / 1280.f;
    auto at = [&](const Vec2& p) {
        return PixelAt(img, static_cast<int>(p.x * sx), static_cast<int>(p.y * sy));
    };
    const Vec2 buy = canvas->buyButton()->GetComponent<RectTransform>()->position();
    const Vec2 play = canvas->playButton()->GetComponent<RectTransform>()->position();
    EXPECT_LT(Distance(at(buy + Vec2(-120, 0)), {0x36, 0xc9, 0x5a}), 40) << "Buy is green";
    EXPECT_LT(Distance(at(play + Vec2(-120, 0)), {0xff, 0x8a, 0x1f}), 40) << "Play is orange";

    // The chest reward popup over it, and the hand pressing Buy.
    canvas->ShowReward(150, 10);
    canvas->TweenClickOnBuyButton();
    for (int i = 0; i < 5; ++i) m_rt->Frame(0.1f);
    const Image popup = Frame();
    m_renderer->SaveScreenshot("merge_reward.png");
    EXPECT_LT(
        Distance(PixelAt(popup, popup.width / 5, static_cast<int>(popup.height * 0.42f)), {255, 255, 255}),
        30)
        << "the reward card is white";
}
