/*
 * Plays scale, move and wipe transitions through whole frames and checks when they finish and what
 * state they leave behind. A test puts a transition on an object, starts it by activation or by a
 * call, and then steps the runtime until the complete listener fires or a set number of frames has
 * passed. Steps are a fixed 0.05 s instead of the fixture's usual frame, so durations turn into
 * exact frame counts. Delay and duration may still be set after the start.
 */
#include <functional>

#include "UiFixture.h"

#include "engine/ui/transitions/MoveTransition.h"
#include "engine/ui/transitions/ScaleInTransition.h"
#include "engine/ui/transitions/ScaleOutTransition.h"
#include "engine/ui/transitions/ScreenWipe.h"

using namespace uitest;

namespace {
struct TransitionTest : UiFixture {
    static constexpr float STEP = 0.05f;
    // Frames run until the completion listener fires; 0 when it never did within `limit`.
    int FramesUntilComplete(UITransition* t, int limit = 100) {
        bool done = false;
        t->AddCompleteListener([&] { done = true; });
        for (int i = 1; i <= limit; ++i) {
            rt.Frame(STEP);
            if (done) return i;
        }
        return 0;
    }
};
}  // namespace

TEST_F(TransitionTest, EachFiresCompletionAfterDelayPlusDuration) {
    // One way of starting a transition, with its timing and the state expected at the end. The
    // start function leaves delay and duration alone; the loop sets them afterwards.
    struct Case {
        const char* what;
        float delay, duration;
        std::function<UITransition*(GameObject*)> start;  // adds and starts the transition
        std::function<void(GameObject*)> checkEnd;
    };
    const Case cases[] = {
        {"scale in on activation", 0.2f, 0.3f,
         [](GameObject* go) {
             // The object is inactive while the component is added, so the later activation is
             // what starts the scaling.
             go->SetActive(false);
             auto* t = go->AddComponent<ScaleInTransition>();
             go->SetActive(true);
             return t;
         },
         [](GameObject* go) { EXPECT_EQ(go->transform()->localScale(), Vec3(1.f)); }},
        {"scale out on call", 0.f, 0.25f,
         [](GameObject* go) {
             auto* t = go->AddComponent<ScaleOutTransition>();
             t->SetDeactivateOnComplete(true);
             t->Play();
             return t;
         },
         [](GameObject* go) { EXPECT_FALSE(go->activeSelf()); }},
        {"move in on activation", 0.1f, 0.4f,
         [](GameObject* go) {
             go->SetActive(false);
             auto* t = go->AddComponent<MoveTransition>();
             // The offset is where the move comes from, so it is set before activation starts the
             // move. The object ends at its own position, (0, 0).
             t->SetOffset(Vec2(0, -300));
             go->SetActive(true);
             return t;
         },
         [](GameObject* go) { EXPECT_EQ(go->GetComponent<RectTransform>()->anchoredPosition(), Vec2(0.f)); }},
        {"move out on call", 0.f, 0.2f,
         [](GameObject* go) {
             auto* t = go->AddComponent<MoveTransition>();
             // Without the play-in, the outward move is the one that counts: it leaves the object
             // at the offset, (500, 0), and not back at rest.
             t->SetPlayInOnEnable(false);
             t->SetOffset(Vec2(500, 0));
             t->PlayOut();
             return t;
         },
         [](GameObject* go) {
             EXPECT_EQ(go->GetComponent<RectTransform>()->anchoredPosition(), Vec2(500, 0));
         }},
        {"wipe cover", 0.05f, 0.4f,
         [](GameObject* go) {
             auto* t = go->AddComponent<ScreenWipe>();
             t->Cover();
             return t;
         },
         [](GameObject* go) {
             EXPECT_EQ(go->GetComponent<UIImage>()->fillAmount(), 1.f);
             EXPECT_TRUE(go->GetComponent<UIImage>()->raycastTarget());
         }},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas();
        GameObject* go = MakeImage(canvas, {100, 100})->gameObject();
        UITransition* t = c.start(go);
        t->SetDelay(c.delay);
        t->SetDuration(c.duration);
        EXPECT_TRUE(t->isPlaying()) << c.what;
        // Rounds up to whole frames. The small subtraction absorbs float error: 0.05 + 0.4 over
        // 0.05 should be 9, but a result a hair above 9 would otherwise round up to 10.
        const int expected = static_cast<int>(std::ceil((c.delay + c.duration) / STEP - 1e-3f));
        EXPECT_EQ(FramesUntilComplete(t), expected) << c.what;
        EXPECT_FALSE(t->isPlaying()) << c.what;
        c.checkEnd(go);
        Destroy(canvas->gameObject());
        // Runs one frame after the destroy, so the next case starts without this one's objects.
        rt.Frame(STEP);
    }
}

TEST_F(TransitionTest, ScaleInWaitsSmallThroughItsDelayWhichCanChangeWhileWaiting) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = MakeImage(canvas, {100, 100})->gameObject();
    go->SetActive(false);
    auto* t = go->AddComponent<ScaleInTransition>();
    t->SetDuration(0.2f);
    go->SetActive(true);
    // The scale is already zero before any frame has run, so the object never flashes up at full
    // size.
    EXPECT_EQ(go->transform()->localScale(), Vec3(0.f));
    rt.Frame(STEP);
    t->SetDelay(0.5f);                      // set after it began waiting
    // Changing the delay keeps the time already waited: 0.5 + 0.2 s is 14 frames, less the one
    // that has run.
    EXPECT_EQ(FramesUntilComplete(t), 13);  // 0.7 s in all, one frame already gone
    // Ending overshoots past its size on the way (OutBack) and settles on it.
    go->SetActive(false);
    go->SetActive(true);
    // Activating again replays the transition. With no delay, its 0.2 s fill exactly the four
    // frames below.
    t->SetDelay(0.f);
    float peak = 0.f;
    for (int i = 0; i < 4; ++i) {
        rt.Frame(STEP);
        // Sampled every frame because the overshoot is gone by the end; the usual OutBack curve
        // stands near 1.09 halfway through.
        peak = std::max(peak, go->transform()->localScale().x);
    }
    EXPECT_GT(peak, 1.f);
    EXPECT_EQ(go->transform()->localScale(), Vec3(1.f));
}

TEST_F(TransitionTest, UnscaledTransitionsRunWhileTheGameIsPausedScaledOnesWait) {
    Canvas* canvas = MakeCanvas();
    auto* unscaled = MakeImage(canvas, {10, 10})->gameObject()->AddComponent<ScreenWipe>();
    auto* scaled = MakeImage(canvas, {10, 10})->gameObject()->AddComponent<ScreenWipe>();
    scaled->SetUnscaledTime(false);
    unscaled->Cover();
    scaled->Cover();
    rt.time().timeScale = 0.f;
    // Twenty steps make one second of real time and, at time scale 0, no game time at all. The
    // first wipe runs on real time without being told to, so that is the default.
    for (int i = 0; i < 20; ++i) rt.Frame(STEP);
    EXPECT_FALSE(unscaled->isPlaying());
    EXPECT_TRUE(scaled->isPlaying());
}

TEST_F(TransitionTest, WipeUncoverLetsTouchesThroughAgain) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect(canvas, {0, 0});
    // Stretching makes the wipe fill the canvas, so the screen's centre, (360, 640), lies under
    // it.
    r->Stretch();
    auto* wipe = r->gameObject()->AddComponent<ScreenWipe>();
    wipe->Cover();
    for (int i = 0; i < 20; ++i) rt.Frame(STEP);
    EXPECT_TRUE(ui->IsPointerOverUI(Vec2(360, 640)));
    wipe->Uncover();
    rt.Frame(STEP);
    EXPECT_TRUE(ui->IsPointerOverUI(Vec2(360, 640)));  // still covering while it wipes
    for (int i = 0; i < 20; ++i) rt.Frame(STEP);
    EXPECT_FALSE(ui->IsPointerOverUI(Vec2(360, 640)));
    // A fully opened wipe adds no triangles, besides letting touches through.
    EXPECT_TRUE(ui->drawList().indices.empty());
}
