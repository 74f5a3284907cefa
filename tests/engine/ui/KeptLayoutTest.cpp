// A frame without a draw list keeps the canvases and subtrees nothing changed in. What it leaves
// (overlay points on the Transforms, rects set by layout groups and sliders, hit areas) must be
// bit for bit what laying out everything gives, frame after frame, whatever changed.
#include "UiFixture.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Slider.h"

using namespace uitest;

namespace {

struct KeptLayoutTest : UiFixture {
    std::vector<GameObject*> made;  // in the order made: the same in every runtime; null once destroyed

    RectTransform* Add(Component* parent, Vec2 size, Vec2 position, bool image = true) {
        RectTransform* r = image ? MakeImage(parent, size, position)->GetComponent<RectTransform>()
                                 : MakeRect(parent, size, position);
        made.push_back(r->gameObject());
        return r;
    }
    GameObject* Named(size_t i) { return made.at(i); }
};

// A runtime of its own with the fixture's helpers, one per way of laying out.
struct World : KeptLayoutTest {
    void TestBody() override {}
};

struct Screen3 {
    Canvas* popup = nullptr;
    Slider* slider = nullptr;
};

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

// Every change a game makes to its UI between frames, one per frame, in a runtime that lays out
// everything each frame and in one that keeps what did not change: the two read the same after
// every frame.
TEST_F(KeptLayoutTest, EveryFrameReadsAsLayingOutEverything) {
    using Step = std::function<void(KeptLayoutTest&, Screen3&)>;
    auto rect = [](KeptLayoutTest& t, size_t i) { return t.Named(i)->GetComponent<RectTransform>(); };
    const std::vector<std::pair<const char*, Step>> steps = {
        {"nothing", [](KeptLayoutTest&, Screen3&) {}},
        {"a marker pulses", [&](KeptLayoutTest& t, Screen3&) {
             t.Named(3)->transform()->SetLocalScale(Vec3(1.3f));
         }},
        {"the bar moves", [&](KeptLayoutTest& t, Screen3&) { rect(t, 0)->SetAnchoredPosition({10, 420}); }},
        // The slider's fill comes before the slider: it is set after it was placed.
        {"the slider moves on", [](KeptLayoutTest&, Screen3& s) { s.slider->SetValue(0.3f); }},
        {"another canvas changes", [&](KeptLayoutTest& t, Screen3&) { rect(t, 21)->SetSizeDelta({90, 30}); }},
        {"code moves an image", [&](KeptLayoutTest& t, Screen3&) {
             t.Named(14)->transform()->SetPosition(Vec3(200.f, 300.f, 0.f));
         }},
        {"a card turns about x", [&](KeptLayoutTest& t, Screen3&) {
             t.Named(16)->transform()->SetLocalEulerAngles(Vec3(40.f, 0.f, 0.f));
         }},
        {"a group lets touches through", [&](KeptLayoutTest& t, Screen3&) {
             t.Named(12)->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         }},
        {"the popup goes behind", [](KeptLayoutTest&, Screen3& s) { s.popup->SetSortingOrder(-1); }},
        {"a marker hides", [&](KeptLayoutTest& t, Screen3&) { t.Named(5)->SetActive(false); }},
        {"an icon moves to the panel", [&](KeptLayoutTest& t, Screen3&) {
             t.Named(4)->transform()->SetParent(t.Named(12)->transform(), false);
         }},
        {"the screen turns", [](KeptLayoutTest& t, Screen3&) { t.input->SetScreenSize(1280, 720); }},
        {"a marker is destroyed", [&](KeptLayoutTest& t, Screen3&) {
             Destroy(t.Named(1));
             t.made[1] = t.made[2] = nullptr;
         }},
        {"the card turns back", [&](KeptLayoutTest& t, Screen3&) {
             t.Named(16)->transform()->SetLocalEulerAngles(Vec3(0.f));
         }},
        {"the nested canvas goes off", [&](KeptLayoutTest& t, Screen3&) {
             t.Named(18)->GetComponent<Canvas>()->SetEnabled(false);
         }},
        {"code moves an image in it", [&](KeptLayoutTest& t, Screen3&) {
             t.Named(19)->transform()->SetPosition(Vec3(100.f, 100.f, 0.f));
         }},
        {"the nested canvas comes back", [&](KeptLayoutTest& t, Screen3&) {
             t.Named(18)->GetComponent<Canvas>()->SetEnabled(true);
         }},
    };

    // What a frame leaves, per step: every number the layout writes, and what each point hits.
    auto run = [&](bool drawList) {
        World t;
        t.SetUp();
        t.ui->SetBuildsDrawList(drawList);
        Screen3 s;
        Canvas* hud = t.MakeCanvas("Hud", 0);
        RectTransform* bar = t.Add(hud, {600, 80}, {0, 400}, false);                   // 0
        bar->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(10);
        for (int i = 0; i < 5; ++i) t.Add(t.Add(bar, {60, 60}, {0, 0}), {20, 20}, {0, 0});  // 1-10
        RectTransform* track = t.Add(hud, {400, 30}, {0, 200});                        // 11
        RectTransform* panel = t.Add(hud, {500, 300}, {0, -100}, false);               // 12
        panel->gameObject()->AddComponent<CanvasGroup>();
        t.Add(panel, {200, 100}, {-100, 0})->gameObject()->AddComponent<Button>();       // 13
        t.Add(panel, {100, 100}, {150, 0});                                              // 14
        RectTransform* fill = t.Add(track, {0, 0}, {0, 0});                              // 15
        fill->SetAnchors(Vec2(0.f), Vec2(1.f));
        RectTransform* card = t.Add(hud, {200, 260}, {0, -400});                       // 16
        t.Add(card, {120, 120}, {0, 40});                                                // 17
        RectTransform* nested = t.Add(hud, {300, 100}, {-150, -560}, false);           // 18
        nested->gameObject()->AddComponent<Canvas>();
        t.Add(nested, {80, 80}, {0, 0});                                                 // 19
        s.slider = t.Add(hud, {400, 30}, {0, 150}, false)->gameObject()->AddComponent<Slider>();  // 20
        s.slider->SetFillRect(fill);
        Canvas* still = t.MakeCanvas("Still", 1);
        for (int i = 0; i < 6; ++i) t.Add(still, {100, 40}, {-250.f + i * 100.f, -300});  // 21-26
        s.popup = t.MakeCanvas("Popup", 2);
        s.popup->SetReferenceResolution({1440, 2560});  // its own scale: hit areas read in the wrong canvas miss
        t.Add(s.popup, {300, 300}, {100, 100});                                          // 27
        const size_t objects = t.made.size();

        std::vector<std::vector<int64_t>> frames;
        for (const auto& [what, step] : steps) {
            step(t, s);
            t.Frame();
            std::vector<int64_t> seen;
            for (size_t i = 0; i < objects; ++i) {
                if (!t.made[i]) {
                    seen.push_back(-1);
                    continue;
                }
                const Vec3 p = t.made[i]->transform()->localPosition();
                const RectTransform* r = t.made[i]->GetComponent<RectTransform>();
                for (float f : {p.x, p.y, p.z, r->anchoredPosition().x, r->anchoredPosition().y, r->anchorMax().x,
                                r->sizeDelta().x, r->sizeDelta().y})
                    seen.push_back(Bits(f));
            }
            for (float y = 20.f; y < 1280.f; y += 40.f)
                for (float x = 20.f; x < 1280.f; x += 40.f) {
                    const Graphic* g = t.ui->RaycastLaidOut(Vec2(x, y));
                    int64_t index = -2;
                    for (size_t i = 0; g && i < objects; ++i)
                        if (t.made[i] == g->gameObject()) index = static_cast<int64_t>(i);
                    seen.push_back(index);
                }
            frames.push_back(std::move(seen));
        }
        return frames;
    };
    const auto everything = run(true);
    const auto kept = run(false);
    ASSERT_EQ(kept.size(), everything.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(kept[i], everything[i]) << "after: " << steps[i].first;
}

// A change in one canvas places the path down to it and what hangs from it, nothing in the other
// canvases; a frame with nothing changed places nothing.
TEST_F(KeptLayoutTest, AChangePlacesOnlyItsPath) {
    ui->SetBuildsDrawList(false);
    Canvas* hud = MakeCanvas("Hud", 0);
    RectTransform* row = MakeRect(hud, {600, 100}, {0, 300});
    std::vector<UIImage*> cells;
    for (int i = 0; i < 8; ++i) {
        cells.push_back(MakeImage(row, {60, 60}, {i * 70.f - 250.f, 0}));
        MakeImage(cells.back(), {20, 20});
    }
    Canvas* still = MakeCanvas("Still", 1);
    std::vector<UIImage*> images;
    for (int i = 0; i < 10; ++i) images.push_back(MakeImage(still, {50, 50}, {i * 60.f - 300.f, -300}));
    Frame();
    Frame();
    EXPECT_EQ(ui->placedCount(), 0u) << "nothing changed";

    images[4]->GetComponent<RectTransform>()->SetSizeDelta({70, 70});
    Frame();
    EXPECT_EQ(ui->placedCount(), 2u) << "the canvas and the image";
    EXPECT_EQ(ui->RaycastLaidOut(Vec2(360.f - 300.f + 4 * 60.f + 33.f, 640.f + 300.f)), images[4]);

    cells[2]->GetComponent<RectTransform>()->SetAnchoredPosition({-100, 10});
    Frame();
    EXPECT_EQ(ui->placedCount(), 4u) << "the canvas, the row, the cell and its dot";

    row->transform()->SetLocalScale(Vec3(1.1f));
    Frame();
    EXPECT_EQ(ui->placedCount(), 1u + 1u + 8u + 8u) << "the canvas, the row and all in it";
    Frame();
    EXPECT_EQ(ui->placedCount(), 0u);

    // A layout group sets every child again; the ones it leaves where they were stay kept.
    row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    Frame();
    cells[5]->transform()->SetLocalScale(Vec3(1.2f));
    Frame();
    EXPECT_EQ(ui->placedCount(), 4u) << "the canvas, the row, the pulsing cell and its dot";
}
