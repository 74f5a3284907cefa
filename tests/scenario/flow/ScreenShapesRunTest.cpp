// Every screen of the game laid out on the window shapes players have: 9:16, 9:20 and 9:21
// phones with a notch and a home bar, a 3:4 tablet, a 16:9 landscape window and a 20:9 phone on
// its side with the notch at the side. On each, every button the screen shows lies inside the
// safe area and no two of them overlap, nothing the screen draws (but the dims and backgrounds
// that reach the edges) lies outside the safe area, nothing covers the merge board and the
// success screen's cards stand apart. (The pictures: tetherdash --window WxH --safe-area
// T,R,B,L --screenshot.)
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "tests/scenario/flow/FlowRun.h"
#include "tests/scenario/flow/ScreenTour.h"
#include "tests/support/MergeBoardOnScreen.h"

namespace {

using screentour::Shape;
using screentour::ShapeName;

using Named = std::vector<std::pair<std::string, engine::Rect>>;

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name;
    for (const engine::GameObject* p = go->parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

bool ReachesScreenEdges(const engine::GameObject* go) {
    for (; go; go = go->parent())
        if (const auto* r = go->GetComponent<engine::RectTransform>(); r && r->extendsToScreenEdges()) return true;
    return false;
}

// Coins in flight to the counter: their throw swings back past the edge on the way, as
// meant; they are a moment's motion, not a place on the screen.
bool InFlight(const engine::GameObject* go) {
    for (; go; go = go->parent())
        if (go->name == "CoinIcon") return true;
    return false;
}

bool OnShownOverlay(const engine::RectTransform* rect) {
    const engine::Canvas* c = rect ? rect->canvas() : nullptr;
    return c && c->isActiveAndEnabled() && c->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
}

struct ScreenShapesRunTest : ::testing::TestWithParam<Shape> {
    void SetUp() override {
        const Shape s = GetParam();
        dir = (std::filesystem::temp_directory_path() /
               ("tetherdash-shapes-" + std::to_string(s.w) + "x" + std::to_string(s.h) + "-" +
                std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        run = std::make_unique<FlowRun>(dir);
        run->input->SetScreenSize(s.w, s.h);
        run->input->SetSafeArea(s.insets);
        engine::Camera::SetTargetSize(s.w, s.h);
    }
    void TearDown() override {
        run.reset();
        std::filesystem::remove_all(dir);
        engine::Camera::SetTargetSize(720, 1280);
    }

    // The safe area in reference pixels (the frame ScreenRect answers in).
    engine::Rect SafeRect() const {
        const engine::Screen screen = run->input->screen();
        const engine::SafeInsets in = screen.safeInsets();
        return {screen.PixelsToReference(engine::Vec2(in.left, in.top)),
                screen.PixelsToReference(screen.size() - engine::Vec2(in.right, in.bottom))};
    }

    // The buttons a finger can press: active, on a canvas being drawn, taking clicks, and not
    // under a popup's dim (the touch at their centre reaches them).
    Named Buttons() const {
        Named out;
        auto* ui = run->rt->GetSubsystem<engine::UISystem>();
        for (engine::Button* b : run->rt->FindObjectsOfType<engine::Button>()) {
            if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
            const auto* rect = b->GetComponent<engine::RectTransform>();
            if (!OnShownOverlay(rect)) continue;
            const engine::Rect r = rect->ScreenRect();
            const engine::Graphic* hit = ui->Raycast(r.center());
            bool reached = false;
            for (const engine::GameObject* go = hit ? hit->gameObject() : nullptr; go && !reached; go = go->parent())
                reached = go == b->gameObject();
            // A button whose centre lies off the screen cannot be touched at all: keep it, the
            // safe-area check names it.
            const bool onScreen = r.center().x >= 0.f && r.center().y >= 0.f && r.center().x <= 720.f &&
                                  r.center().y <= 1280.f;
            if (reached || !onScreen) out.emplace_back(PathOf(b->gameObject()), r);
        }
        return out;
    }
    // Everything else drawn on an overlay that has to stay clear of a notch: texts, icons, cards.
    Named Drawn() const {
        Named out;
        for (engine::Graphic* g : run->rt->FindObjectsOfType<engine::Graphic>()) {
            if (!g->isActiveAndEnabled() || g->color().w <= 0.f || ReachesScreenEdges(g->gameObject()) ||
                InFlight(g->gameObject()))
                continue;
            const auto* rect = g->GetComponent<engine::RectTransform>();
            if (!OnShownOverlay(rect)) continue;
            engine::Rect r = rect->ScreenRect();
            // A dial filled from the bottom draws only its lower part.
            if (const auto* image = dynamic_cast<const engine::UIImage*>(g);
                image && image->type() == engine::ImageType::Filled &&
                image->fillMethod() == engine::FillMethod::Vertical && image->fillOrigin() == 0)
                r.min.y = r.max.y - r.height() * image->fillAmount();
            out.emplace_back(PathOf(g->gameObject()), r);
        }
        return out;
    }

    static bool Inside(const engine::Rect& r, const engine::Rect& room) {
        constexpr float EPS = 0.5f;  // reference pixels
        return r.min.x >= room.min.x - EPS && r.min.y >= room.min.y - EPS && r.max.x <= room.max.x + EPS &&
               r.max.y <= room.max.y + EPS;
    }
    static bool Overlap(const engine::Rect& r, const engine::Rect& o) {
        constexpr float EPS = 0.5f;
        return r.min.x < o.max.x - EPS && o.min.x < r.max.x - EPS && r.min.y < o.max.y - EPS &&
               o.min.y < r.max.y - EPS;
    }

    // Lays the screen out and checks it.
    void Check(const std::string& screen) {
        run->RunFor(1.f / 60);
        const Shape s = GetParam();
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h) + "-" + screen;
        const engine::Rect safe = SafeRect();
        const Named buttons = Buttons();
        EXPECT_FALSE(buttons.empty()) << name;
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(Inside(buttons[i].second, safe)) << name << ": " << buttons[i].first << " reaches out of the safe area";
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
                    << name << ": " << buttons[i].first << " overlaps " << buttons[j].first;
        }
        for (const auto& [path, rect] : Drawn())
            EXPECT_TRUE(Inside(rect, safe)) << name << ": " << path << " is drawn outside the safe area ("
                                            << rect.min.x << "," << rect.min.y << " .. " << rect.max.x << ","
                                            << rect.max.y << ")";
    }
    // Two laid-out objects by path: both shown and apart.
    void CheckApart(const std::string& screen, const std::string& a, const std::string& b) {
        const Shape s = GetParam();
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h) + "-" + screen;
        ASSERT_TRUE(run->Active(a) && run->Active(b)) << name << ": " << a << ", " << b;
        EXPECT_FALSE(Overlap(run->Resolve(a)->GetComponent<engine::RectTransform>()->ScreenRect(),
                             run->Resolve(b)->GetComponent<engine::RectTransform>()->ScreenRect()))
            << name << ": " << a << " overlaps " << b;
    }

    std::string dir;
    std::unique_ptr<FlowRun> run;
};

}  // namespace

TEST_P(ScreenShapesRunTest, EveryScreenKeepsItsButtonsInsideTheSafeAreaAndApart) {
    screentour::Tour(*run, [&](const std::string& screen) {
        Check(screen);
        if (screen == "merge") {
            CheckApart("stats", "MergeCanvas/Stats", "MergeCanvas/PlayButton");
            CheckApart("stats", "MergeCanvas/Stats", "MergeCanvas/Widgets/BuyButton");
            const MergeArea* board = run->rt->FindObjectOfType<MergeArea>();
            ASSERT_TRUE(board && board->gameObject()->activeInHierarchy());
            for (const std::string& covered : boardonscreen::WhatCoversTheCells(*run->rt, *board))
                ADD_FAILURE() << ShapeName(GetParam()) << "-merge: " << covered;
        }
        if (screen == "success") {
            // The score card, the multiplier meter, the free-skin progress and the cheer, all shown
            // by now.
            const std::string cards[] = {"Scoreboard/Card", "MeterCanvas/Panel",
                                         "VexloSDK/InventoryController/FreeSkin/Canvas/Card",
                                         "VexloSDK/UIManager/GameCanvas/SuccessPanel/Cheer"};
            for (size_t i = 0; i < std::size(cards); ++i)
                for (size_t j = i + 1; j < std::size(cards); ++j) CheckApart("success", cards[i], cards[j]);
        }
    });
}

// The first levels open on Play alone over the race's start: the ball and the track ahead of it
// must show between the level label, the map bar and Play.
TEST_P(ScreenShapesRunTest, AFirstLevelsMergeScreenLeavesTheBallAndTheTrackAheadInView) {
    run->rt->scenes().LoadScene(1);  // opened on this shape, as the game starts on it
    run->RunFor(1.5f);
    ASSERT_TRUE(run->Active("MergeCanvas/PlayButton"));
    const engine::Camera* cam = engine::Camera::main();
    Ball* ball = run->ball();
    ASSERT_TRUE(cam && ball);
    const engine::Vec3 p = ball->transform()->position();
    std::vector<std::pair<std::string, engine::Vec3>> sights = {{"the ball", p}};
    for (const float ahead : {5.f, 10.f, 15.f}) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(p + engine::Vec3(0.f, 0.f, ahead), engine::Vec3(0.f, -1.f, 0.f), &hit, 40.f))
            sights.emplace_back("the track " + std::to_string(static_cast<int>(ahead)) + " units ahead", hit.point);
    }
    ASSERT_EQ(sights.size(), 4u) << "no track under the ball's way";
    const engine::Rect window{engine::Vec2(0.f), engine::Screen::referenceSize()};
    const Named drawn = Drawn();
    for (const auto& [what, world] : sights) {
        // A sight is a ball's size across (one unit), so a label over its edge counts.
        const engine::Vec3 at = cam->WorldToScreenPoint(world);
        const engine::Vec2 r(std::abs(cam->WorldToScreenPoint(world + engine::Vec3(0.f, 0.f, 0.5f)).x - at.x),
                             std::abs(cam->WorldToScreenPoint(world + engine::Vec3(0.f, 0.5f, 0.f)).y - at.y));
        const engine::Rect spot{engine::Vec2(at) - r, engine::Vec2(at) + r};
        EXPECT_TRUE(Inside(spot, window)) << ShapeName(GetParam()) << ": " << what << " is off the screen";
        for (const auto& [path, rect] : drawn)
            EXPECT_FALSE(Overlap(spot, rect)) << ShapeName(GetParam()) << ": " << path << " covers " << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesRunTest, ::testing::ValuesIn(screentour::SHAPES),
                         [](const ::testing::TestParamInfo<Shape>& info) { return screentour::ShapeName(info.param); });
