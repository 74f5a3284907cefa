/*
 * Checks which UI element a screen point or a finger lands on, and what buttons and pointer
 * handlers are told about it. Some tests ask the UI system directly through Raycast() and
 * IsPointerOverUI(), which bring the layout up to date themselves when it is stale. Others feed
 * PointerDown, PointerMove and PointerUp to the input and run a Frame() after a step, so that the
 * UI reacts to one step at a time. Tests that loop over cases destroy their canvas and run a frame
 * at the end of a pass, so that no element of one case can catch the touches of the next.
 */
#include "UiFixture.h"

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"

using namespace uitest;

namespace {
struct HitTestTest : UiFixture {};
// The middle of the 720x1280 screen, where MakeImage puts an image that is given no offset. A
// 200x200 image there spans (260, 540) to (460, 740), so CORNER misses it.
constexpr Vec2 CENTER{360, 640};
constexpr Vec2 CORNER{10, 10};
}  // namespace

TEST_F(HitTestTest, OverUiFollowsGroupsTargetsLayersAndActivity) {
    struct Case {
        const char* what;
        bool groupBlocks, raycastTarget, active, canvasEnabled;
        int layer;
        float alpha;
        bool over;
    };
    // The flags stand in the order of the fields: group blocks, raycast target, active, canvas
    // enabled. The last row sets the group's alpha to 0 and still expects a hit, because
    // transparency does not take part in hit testing.
    const Case cases[] = {
        {"plain image", true, true, true, true, 0, 1.f, true},
        {"group that blocks", true, true, true, true, 0, 1.f, true},
        {"group that lets touches through", false, true, true, true, 0, 1.f, false},
        {"not a raycast target", true, false, true, true, 0, 1.f, false},
        {"inactive object", true, true, false, true, 0, 1.f, false},
        {"canvas turned off", true, true, true, false, 0, 1.f, false},
        {"joystick input area layer", true, true, true, true, UISystem::INPUT_AREA_LAYER, 1.f, false},
        {"invisible but still blocking", true, true, true, true, 0, 0.f, true},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas();
        // The group's rect fills the screen but has no image, so it catches nothing itself. That
        // is why CORNER must miss in each case, even where the group blocks.
        RectTransform* groupRect = MakeRect(canvas, {720, 1280});
        auto* group = groupRect->gameObject()->AddComponent<CanvasGroup>();
        group->SetBlocksRaycasts(c.groupBlocks);
        group->SetAlpha(c.alpha);
        UIImage* image = MakeImage(groupRect, {200, 200});
        image->SetRaycastTarget(c.raycastTarget);
        image->gameObject()->SetLayer(c.layer);
        image->gameObject()->SetActive(c.active);
        canvas->SetEnabled(c.canvasEnabled);

        // Asked without a Frame() since the tree was built, so the query has to lay out the new
        // canvas by itself.
        EXPECT_EQ(ui->IsPointerOverUI(CENTER), c.over) << c.what;
        EXPECT_FALSE(ui->IsPointerOverUI(CORNER)) << c.what;
        Destroy(canvas->gameObject());
        Frame();
    }
}

// The front canvas is made before the back one, so only its sort order can put it on top. Its two
// images share one canvas and one place, and there the later sibling wins.
TEST_F(HitTestTest, TopmostElementWinsBySortOrderThenHierarchy) {
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", 0);
    UIImage* backImage = MakeImage(back, {300, 300});
    UIImage* first = MakeImage(front, {100, 100});
    UIImage* second = MakeImage(front, {100, 100});
    EXPECT_EQ(ui->Raycast(CENTER), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(ui->Raycast(CENTER), first);
    // x = 480 lies outside the 100 pixel image, which ends at 410, but inside the 300 pixel one,
    // which ends at 510. The front canvas lets a touch through where it has no element.
    EXPECT_EQ(ui->Raycast(CENTER + Vec2(120, 0)), backImage);
}

// The list of canvases follows changes above them, not only to them: an object above switched off,
// a holder moved before another, a canvas put inside another's tree, a tree destroyed. (Changes
// to the canvases themselves: HitTestsFollowCanvasesThroughEveryHierarchyChange.)
TEST_F(HitTestTest, TheCanvasesFollowChangesAroundThem) {
    ui->SetBuildsDrawList(false);
    // Builds a plain object with a canvas below it and an image on that canvas. Both canvases get
    // the same default sort order, so their place in the hierarchy decides which is on top.
    auto holder = [&](const char* name) {
        GameObject* h = GameObject::Create(name);
        Canvas* c = MakeCanvas(name);
        c->transform()->SetParent(h->transform(), false);
        return std::pair(h, MakeImage(c, {300, 300}));
    };
    auto [holderA, imageA] = holder("A");
    auto [holderB, imageB] = holder("B");
    GameObject* bystander = GameObject::Create("Bystander");
    // RaycastLaidOut is asked only after a Frame(), so the frame has to notice the change and lay
    // out the canvases anew.
    auto topAfterFrame = [&] {
        Frame();
        return ui->RaycastLaidOut(CENTER);
    };
    EXPECT_EQ(topAfterFrame(), imageB) << "the later in the walk is on top";
    // A change to the hierarchy that involves no canvas: gathering the canvases again must give
    // the same order as before.
    GameObject::Create("Other")->transform()->SetParent(bystander->transform(), false);
    EXPECT_EQ(topAfterFrame(), imageB) << "an object elsewhere made";
    holderB->transform()->SetSiblingIndex(0);
    EXPECT_EQ(topAfterFrame(), imageA) << "B's holder moved before A's";
    holderA->SetActive(false);
    EXPECT_EQ(topAfterFrame(), imageB) << "A's holder switched off";
    holderA->SetActive(true);
    // Moves the canvas, not its holder. As a descendant of B's image it comes later in the walk
    // than that image, so its own image lies on top. It also now lives and dies with B's tree.
    imageA->GetComponent<RectTransform>()->canvas()->transform()->SetParent(imageB->transform(), false);
    EXPECT_EQ(topAfterFrame(), imageA) << "A's canvas inside B's image";
    Destroy(holderB);
    Frame();  // gone at the frame's end
    EXPECT_EQ(topAfterFrame(), nullptr) << "B's tree destroyed, A's canvas with it";
}

// The panel's centre is 540 units above the middle, at y = 640 - 540 = 100, so finger 1 goes down
// on it and finger 2, at y = 900, below it. The answer is stored with the finger, so a drag that
// began on the UI keeps counting as one.
TEST_F(HitTestTest, FingerStartedOverGuiIsDecidedAtDown) {
    Canvas* canvas = MakeCanvas();
    UIImage* panel = MakeImage(canvas, {720, 200}, {0, 540});  // the top strip, y 0..200
    input->PointerDown(1, Vec2(100, 100));
    input->PointerDown(2, Vec2(100, 900));
    Frame();
    ASSERT_EQ(input->fingers().size(), 2u);
    EXPECT_TRUE(input->fingers()[0].startedOverGui);
    EXPECT_FALSE(input->fingers()[1].startedOverGui);
    // Moving onto or off the panel later changes nothing.
    panel->gameObject()->SetActive(false);
    input->PointerMove(2, Vec2(100, 100));
    Frame();
    // Finger 1 has not moved, but the panel under it is switched off. A new hit test would say
    // false here, so true shows that the answer from the press was kept.
    EXPECT_TRUE(input->fingers()[0].startedOverGui);
    EXPECT_FALSE(input->fingers()[1].startedOverGui);
}

TEST_F(HitTestTest, ButtonClicksOnlyWhenDownAndUpAreBothOverIt) {
    // A tap that a switched-off button turns away reaches its refused listeners instead.
    struct Case {
        const char* what;
        Vec2 down, up;
        bool interactable, groupInteractable;
        int clicks, refused;
    };
    // The image spans 540 to 740 in y. inside2 is (400, 680), still on it though moved, and
    // outside is (360, 940), well below.
    const Vec2 inside = CENTER, inside2 = CENTER + Vec2(40, 40), outside = CENTER + Vec2(0, 300);
    // The refused listeners follow the same rule as clicks: a switched-off button reports a tap
    // only if the finger also comes up over it, so the last row expects neither call.
    const Case cases[] = {
        {"down and up inside", inside, inside2, true, true, 1, 0},
        {"slid off before release", inside, outside, true, true, 0, 0},
        {"slid on from outside", outside, inside, true, true, 0, 0},
        {"not interactable", inside, inside, false, true, 0, 1},
        {"group not interactable", inside, inside, true, false, 0, 1},
        {"not interactable, slid off", inside, outside, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas();
        // The group is on the canvas object, above the button, so switching it off must reach down
        // to a button that is itself interactable.
        auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
        group->SetInteractable(c.groupInteractable);
        UIImage* image = MakeImage(canvas, {200, 200});
        auto* button = image->gameObject()->AddComponent<Button>();
        button->SetInteractable(c.interactable);
        // The listeners hold references to these two locals, so the button must not outlive this
        // pass of the loop.
        int clicks = 0, refused = 0;
        button->AddListener([&] { ++clicks; });
        button->AddRefusedListener([&] { ++refused; });

        input->PointerDown(1, c.down);
        // Press, move and release get a frame each, so the button sees the finger at both places
        // and not just where it ended.
        Frame();
        input->PointerMove(1, c.up);
        Frame();
        input->PointerUp(1);
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(refused, c.refused) << c.what;
        Destroy(canvas->gameObject());
        Frame();
    }
}

// Pressed is recognised by a darker red channel (x) and disabled by a lower alpha (w), so the test
// does not depend on the exact tints.
TEST_F(HitTestTest, ButtonShowsPressedAndDisabledTints) {
    Canvas* canvas = MakeCanvas();
    UIImage* image = MakeImage(canvas, {200, 200});
    auto* button = image->gameObject()->AddComponent<Button>();
    Frame();
    EXPECT_EQ(image->stateTint(), Vec4(1.f));
    input->PointerDown(1, CENTER);
    Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_LT(image->stateTint().x, 1.f);
    input->PointerMove(1, CORNER);  // slid off: released look
    Frame();
    EXPECT_EQ(image->stateTint(), Vec4(1.f));
    // The finger never came up, so the press still belongs to the button and coming back onto it
    // restores the pressed look.
    input->PointerMove(1, CENTER);
    Frame();
    EXPECT_LT(image->stateTint().x, 1.f);
    input->PointerUp(1);
    Frame();
    EXPECT_EQ(image->stateTint(), Vec4(1.f));
    button->SetInteractable(false);
    Frame();
    EXPECT_LT(image->stateTint().w, 1.f);
}

namespace {
// A game component that wants the raw press and release, like a haptic on touch.
class PressRecorder : public Component, public PointerHandler {
public:
    // One list for the four callbacks, so that a test can check their order as well as how often
    // they came.
    std::vector<std::string> calls;
    void OnPointerDown(const Finger&) override { calls.push_back("down"); }
    void OnPointerDrag(const Finger&) override { calls.push_back("drag"); }
    void OnPointerUp(const Finger&) override { calls.push_back("up"); }
    void OnPointerClick(const Finger&) override { calls.push_back("click"); }
};
}  // namespace

// The icon is the topmost element at the centre, but the events go to the nearest handler above
// it, here on the panel.
TEST_F(HitTestTest, AnyComponentOnOrAboveTheTouchedElementCanTakeThePress) {
    Canvas* canvas = MakeCanvas();
    UIImage* panel = MakeImage(canvas, {300, 300});
    auto* recorder = panel->gameObject()->AddComponent<PressRecorder>();
    UIImage* icon = MakeImage(panel, {50, 50});  // touched, but has no handler of its own
    (void)icon;
    input->PointerDown(1, CENTER);
    Frame();
    // Five pixels keep the finger on the 50 pixel icon, which reaches 25 to either side, so the
    // release still counts as a click. The click is reported after the up.
    input->PointerMove(1, CENTER + Vec2(5, 0));
    Frame();
    input->PointerUp(1);
    Frame();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"down", "drag", "up", "click"}));
}

// The canvases are gathered again only when the hierarchy changes: every kind of change that can
// add, hide or nest a canvas must show in the next hit test.
TEST_F(HitTestTest, HitTestsFollowCanvasesThroughEveryHierarchyChange) {
    // Has no image of its own, so it never catches the touch. It serves as an enabled canvas to
    // nest the other one in later.
    Canvas* outer = MakeCanvas("Outer");
    EXPECT_FALSE(ui->IsPointerOverUI(CENTER));
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<RectTransform>();
    // An image with a rect but no canvas above it belongs to no UI tree and cannot be hit. No
    // Frame() runs in this test, so the next query after a change must already see it.
    MakeImage(late->GetComponent<RectTransform>(), {100, 100});
    EXPECT_FALSE(ui->IsPointerOverUI(CENTER)) << "no canvas on it yet";
    auto* lateCanvas = late->AddComponent<Canvas>();
    EXPECT_TRUE(ui->IsPointerOverUI(CENTER)) << "component added";
    lateCanvas->SetEnabled(false);
    EXPECT_FALSE(ui->IsPointerOverUI(CENTER)) << "canvas disabled";
    lateCanvas->SetEnabled(true);
    EXPECT_TRUE(ui->IsPointerOverUI(CENTER)) << "canvas enabled again";
    // Under a turned-off nested canvas a tree hides, even though the outer canvas is shown.
    late->transform()->SetParent(outer->transform(), false);
    lateCanvas->SetEnabled(false);
    EXPECT_FALSE(ui->IsPointerOverUI(CENTER)) << "nested and disabled";
    late->transform()->SetParent(nullptr, false);
    lateCanvas->SetEnabled(true);
    EXPECT_TRUE(ui->IsPointerOverUI(CENTER)) << "back at the root";
    // Takes away just the canvas component, and at once, without waiting for a frame. The image is
    // still there, but again has no canvas above it.
    DestroyImmediate(lateCanvas);
    EXPECT_FALSE(ui->IsPointerOverUI(CENTER)) << "component destroyed";
}

// A run with nothing to draw keeps hit areas and the overlay positions game code reads, and builds
// no triangles.
TEST_F(HitTestTest, WithoutDrawListsLayoutAndOverlayPositionsStay) {
    Canvas* canvas = MakeCanvas();
    UIImage* image = MakeImage(canvas, {100, 100}, {50, 0});
    Frame();
    ASSERT_FALSE(ui->drawList().indices.empty());
    // A copy, because the frame below moves the image.
    const Vec3 drawnAt = image->transform()->position();
    ui->SetBuildsDrawList(false);
    image->GetComponent<RectTransform>()->SetAnchoredPosition({-50, 0});
    Frame();
    // The earlier frame did fill the list, so the switch must also empty it and not leave the old
    // triangles behind.
    EXPECT_TRUE(ui->drawList().indices.empty());
    // The image's centre went from x = 410 to 310, so it now covers 260 to 360: the first probe
    // hits its middle and the second, at 410, finds nothing where it used to be. The transform
    // moved by the same 100.
    EXPECT_EQ(ui->Raycast(CENTER + Vec2(-50, 0)), image);
    EXPECT_EQ(ui->Raycast(CENTER + Vec2(50, 0)), nullptr);
    EXPECT_NEAR(image->transform()->position().x, drawnAt.x - 100.f, 1e-3f);
}

TEST_F(HitTestTest, RaycastsKeepTheLastLayoutUntilSomethingItReadsChanges) {
    struct Case {
        const char* what;
        // Makes one change to a tree that has already been laid out. Apart from the first row, a
        // case must both make the layout stale and take the probe point off the UI.
        std::function<void(UIImage&, CanvasGroup&)> change;
        bool over;  // at the probe point afterwards
    };
    const Case cases[] = {
        {"nothing", [](UIImage&, CanvasGroup&) {}, true},
        {"the rect moves",
         [](UIImage& i, CanvasGroup&) {
             i.GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
         },
         false},
        {"its Transform shrinks", [](UIImage& i, CanvasGroup&) { i.transform()->SetLocalScale(Vec3(0.1f)); },
         false},
        {"the group lets touches through", [](UIImage&, CanvasGroup& g) { g.SetBlocksRaycasts(false); },
         false},
        {"it stops catching touches", [](UIImage& i, CanvasGroup&) { i.SetRaycastTarget(false); }, false},
        {"it goes to the input area layer",
         [](UIImage& i, CanvasGroup&) { i.gameObject()->SetLayer(UISystem::INPUT_AREA_LAYER); }, false},
        {"it is switched off", [](UIImage& i, CanvasGroup&) { i.gameObject()->SetActive(false); }, false},
    };
    // At the centre itself the shrunk image would still be hit: at a tenth of its size it covers x
    // = 350 to 370. The probe at 420 is inside only the full 260 to 460.
    const Vec2 probe = CENTER + Vec2(60.f, 0.f);  // inside the image, outside it shrunk or moved
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas();
        RectTransform* groupRect = MakeRect(canvas, {720, 1280});
        auto* group = groupRect->gameObject()->AddComponent<CanvasGroup>();
        UIImage* image = MakeImage(groupRect, {200, 200});
        Frame();  // the frame's layout
        EXPECT_TRUE(ui->LayoutIsCurrent()) << c.what;
        EXPECT_TRUE(ui->IsPointerOverUI(probe)) << c.what;
        c.change(*image, *group);
        // This has to come before the next query, because IsPointerOverUI renews a stale layout
        // and LayoutIsCurrent would then be true whatever had changed. The text is compared as a
        // std::string, since comparing the pointers would not compare the characters.
        EXPECT_EQ(ui->LayoutIsCurrent(), std::string(c.what) == "nothing") << c.what;
        EXPECT_EQ(ui->IsPointerOverUI(probe), c.over) << c.what;
        EXPECT_TRUE(ui->LayoutIsCurrent()) << c.what << ": the raycast laid out again";
        Destroy(canvas->gameObject());
        Frame();
    }
    // Set on the UI system directly, with no frame or query after it, so the layout is still the
    // one for the old size.
    ui->SetScreenSize(1080, 1920);
    EXPECT_FALSE(ui->LayoutIsCurrent()) << "a new screen size";
}
