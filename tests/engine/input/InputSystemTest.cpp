/*
 * Drives the input system through whole runtime frames and checks what listeners and the finger
 * list see. Input enters as a script, as direct pointer calls or as SDL events, and is looked at
 * only after the next Frame, so each test feeds first and steps second. The fixture shares one
 * runtime and one input system within a test, and a recorder turns finger callbacks into text
 * lines that can be compared in order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Every report as one line: "frame kind index x,y" plus the tap flag on ups.
struct Recorder {
    std::vector<std::string> lines;
    void Attach(InputSystem& in, Runtime& rt) {
        // Copies of put live on inside the listeners, and they hold this recorder and the runtime
        // by pointer and reference, so both must still exist whenever a frame runs.
        auto put = [this, &rt](const char* kind, const Finger& f) {
            std::ostringstream s;
            s << rt.time().frameCount << ' ' << kind << ' ' << f.index << ' ' << f.screenPosition.x << ','
              << f.screenPosition.y;
            // isTap is written on lifts only, so a down or update line never shows it.
            if (f.up) s << (f.isTap ? " tap" : " hold");
            lines.push_back(s.str());
        };
        in.OnFingerDown([put](const Finger& f) { put("down", f); });
        in.OnFingerUpdate([put](const Finger& f) { put("update", f); });
        in.OnFingerUp([put](const Finger& f) { put("up", f); });
    }
};

struct InputSystemTest : ::testing::Test {
    void SetUp() override { Log::SetLevel(LogLevel::Error); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(0.1f);
    }
    // The runtime must be declared before the pointer below, whose initialiser uses it. The
    // runtime takes over the input system through the unique_ptr, and "in" only borrows it.
    Runtime rt;
    InputSystem* in = rt.AddSubsystem(std::make_unique<InputSystem>());
    Recorder rec;
};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data share storage in the SDL_Event union, so only the member that matches
    // the type is filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
    }
    return e;
}

}  // namespace

TEST_F(InputSystemTest, ScriptReplayGivesDownUpdatesEveryFrameAndUpWithTheTapFlag) {
    // Frames are 0.1 s: frame k runs at game time (k + 1) * 0.1.
    in->SetScript(InputScript::Parse("0.2 down 100 200\n0.3 move 150 250\n0.5 up\n0.7 tap 300 400\n"));
    rec.Attach(*in, rt);
    Frames(10);
    // Worked through: 0.2 s is frame 1, 0.3 s frame 2, 0.5 s frame 4 and 0.7 s frame 6. Frame 3
    // has no command, yet the held finger still gets its update. The frame of a lift has no
    // update, and the second press takes index 0 again.
    const std::vector<std::string> expected = {
        "1 down 0 100,200",    "1 update 0 100,200",  // the down frame has its update too
        "2 update 0 150,250",  "3 update 0 150,250",
        "4 up 0 150,250 hold",  // 0.3 s and 70 px: no tap
        "6 down 0 300,400",    "6 update 0 300,400",
        "7 up 0 300,400 tap",  // a tap lifts on the next frame
    };
    EXPECT_EQ(rec.lines, expected);
    EXPECT_TRUE(in->scriptFinished());
}

TEST_F(InputSystemTest, FingerCarriesStartDeltaAgeAndPressedThisFrame) {
    in->PointerDown(7, Vec2(10, 10));
    Frames(1);
    ASSERT_EQ(in->fingers().size(), 1u);
    EXPECT_TRUE(in->primaryPointerPressedThisFrame());
    EXPECT_TRUE(in->fingers()[0].down);
    in->PointerMove(7, Vec2(40, 50));
    Frames(1);
    const Finger& f = in->fingers()[0];
    EXPECT_FALSE(in->primaryPointerPressedThisFrame());
    EXPECT_FALSE(f.down);
    EXPECT_EQ(f.startScreenPosition, Vec2(10, 10));
    // From (10,10) to (40,50) is a step of (30,40), whose length is the 50 expected below.
    EXPECT_EQ(f.delta, Vec2(30, 40));
    EXPECT_FLOAT_EQ(f.TotalDistance(), 50.f);
    // Two frames have run but the age is one frame long: it starts at zero on the frame of the
    // press.
    EXPECT_NEAR(f.age, 0.1f, 1e-6f);
    in->PointerUp(7);
    Frames(1);
    // A lifted finger stays in the list for one frame with its up flag set, so code that polls can
    // see it, and is gone on the next.
    EXPECT_TRUE(in->fingers()[0].up);
    Frames(1);
    EXPECT_TRUE(in->fingers().empty());
}

TEST_F(InputSystemTest, TwoFingersTakeTheLowestFreeIndex) {
    in->PointerDown(1, Vec2(1, 1));
    in->PointerDown(2, Vec2(2, 2));
    Frames(1);
    in->PointerUp(1);
    // The first frame reports the lift and the second drops the finger, which frees index 0.
    Frames(2);
    in->PointerDown(3, Vec2(3, 3));
    Frames(1);
    ASSERT_EQ(in->fingers().size(), 2u);
    // List position and index are different things: the older finger keeps index 1 and now stands
    // first, while the new one is added behind it with index 0.
    EXPECT_EQ(in->fingers()[0].index, 1);
    EXPECT_EQ(in->fingers()[1].index, 0);
    EXPECT_EQ(in->fingers()[1].screenPosition, Vec2(3, 3));
}

TEST_F(InputSystemTest, MouseIsOneFingerInReferencePixelsAndTouchMiceAreIgnored) {
    in->SetScreenSize(360, 640);  // half the reference size: window units double
    rec.Attach(*in, rt);
    in->HandleEvent(
        Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));  // a touch SDL also sends as a mouse
    in->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Frames(1);
    in->HandleEvent(Mouse(SDL_MOUSEMOTION, 15, 20));
    Frames(1);
    in->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 15, 20));
    Frames(1);
    // Each window unit counts twice, so (10,20) becomes (20,40) and x 15 becomes 30. A single down
    // line shows that the touch mouse event added no finger.
    const std::vector<std::string> expected = {"0 down 0 20,40", "0 update 0 20,40", "1 update 0 30,40",
                                               "2 up 0 30,40 tap"};
    EXPECT_EQ(rec.lines, expected);
}

TEST_F(InputSystemTest, TouchEventsUseNormalisedCoordinates) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    in->HandleEvent(e);
    Frames(1);
    ASSERT_EQ(in->fingers().size(), 1u);
    // The fractions scale by the 720x1280 reference size: 0.5 * 720 = 360 and 0.25 * 1280 = 320.
    EXPECT_EQ(in->fingers()[0].screenPosition, Vec2(360, 320));
}

TEST_F(InputSystemTest, KeysCountOnlyOnTheFrameAfterTheyWentDown) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_c;
    in->HandleEvent(e);
    e.key.repeat = 1;  // held keys repeat: not a new press
    e.key.keysym.sym = SDLK_h;
    in->HandleEvent(e);
    Frames(1);
    EXPECT_TRUE(in->KeyPressedThisFrame(SDLK_c));
    EXPECT_FALSE(in->KeyPressedThisFrame(SDLK_h));
    Frames(1);
    EXPECT_FALSE(in->KeyPressedThisFrame(SDLK_c));
}

TEST_F(InputSystemTest, ListenersCanBeRemovedAndAddedFromInsideAHandler) {
    int first = 0, second = 0, late = 0;
    // The handler captures id by reference because its value is known only once OnFingerDown has
    // returned. It must be set before the first frame dispatches.
    InputSystem::ListenerId id = 0;
    id = in->OnFingerDown([&](const Finger&) {
        ++first;
        in->RemoveListener(id);
        in->OnFingerDown([&](const Finger&) { ++late; });
    });
    in->OnFingerDown([&](const Finger&) { ++second; });
    in->PointerDown(1, Vec2(1, 1));
    Frames(1);
    in->PointerDown(2, Vec2(2, 2));
    Frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(late, 1);  // joined after the dispatch it was added in
}

TEST(InputSubscriptionTest, AHeldListenerEndsWithItsTokenAndATokenOutlivingTheSystemIsHarmless) {
    // Declared outside the block so that it is still there after the runtime and its input system
    // are destroyed.
    Subscription outliving;
    {
        Runtime rt;
        InputSystem* in = rt.AddSubsystem(std::make_unique<InputSystem>());
        int heard = 0;
        Subscription token = in->Hold(in->OnFingerDown([&](const Finger&) { ++heard; }));
        outliving = in->Hold(in->OnFingerDown([](const Finger&) {}));
        in->PointerDown(1, Vec2(1, 1));
        rt.Frame(0.1f);
        token.Reset();
        EXPECT_FALSE(token.Active());
        in->PointerUp(1);
        in->PointerDown(1, Vec2(1, 1));
        rt.Frame(0.1f);
        // The second press comes after Reset, so the count stays at the one press heard before it.
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(outliving.Active());
    }
    EXPECT_FALSE(outliving.Active());
    outliving.Reset();  // the system is gone: nothing to remove, nothing touched
}
