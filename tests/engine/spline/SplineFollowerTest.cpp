/*
 * Checks how a SplineFollower travels along a track, from plain motion and wrapping to content
 * loading. The fixture owns one straight track, and MakeFollower puts a fresh rider on it, sets
 * its spline and counts its end-reached calls. A test then sets the rider up, steps the runtime
 * frame by frame and compares where the rider ended with hand-worked numbers. As the track runs 10
 * units along +z from the origin, a rider's z is ten times its percent, which lets the tests check
 * position against percent.
 */
#include "SplineFixture.h"
#include "engine/spline/SplineFollower.h"

using namespace engine;
using namespace splinetest;

namespace {
constexpr float FRAME = 1.f / 60.f;

struct FollowerTest : SplineTest {
    // A straight 10-unit track along +z, its points unevenly spaced.
    SplineComputer* track =
        MakeSpline({{0, 0, 0}, {0, 0, 1}, {0, 0, 10}}, SplineType::Linear, false, "track");
    // The rider made last; Z() reads this one, so an earlier rider in the same test is no longer
    // looked at.
    SplineFollower* follower = nullptr;
    // Shared by the riders of a test, since their callbacks all add to this one counter.
    int endCalls = 0;

    SplineFollower* MakeFollower() {
        follower = GameObject::Create("rider")->AddComponent<SplineFollower>();
        follower->SetSpline(track);
        follower->onEndReached = [this] { ++endCalls; };
        return follower;
    }
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
    // number loses no frame: 3 s gives 180.5, cut to 180 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) rt.Frame(FRAME);
    }
    float Z() const { return follower->transform()->position().z; }
};
}  // namespace

TEST_F(FollowerTest, MovesAtItsSpeedAndWrapsAsItsModeSays) {
    struct Case {
        const char* what;
        SplineWrapMode wrap;
        SplineDirection direction;
        double startPercent;
        float seconds;  // at 2 units/s
        float z;
        SplineDirection endDirection;
        int endCalls;
    };
    using enum SplineWrapMode;
    const SplineDirection F = SplineDirection::Forward, B = SplineDirection::Backward;
    // At 2 units/s, 7 s is 14 units. Default stops at 10, Loop wraps 14 to 4, and PingPong goes 10
    // up and 4 back to 6. Backward from 5, 8 units lead to -3, which Loop turns into 7. In 12 s
    // PingPong covers 24 units: up, down, then 4 up again, hence two end calls.
    const Case cases[] = {
        {"short of the end", Default, F, 0.0, 3.f, 6.f, F, 0},
        {"stops at the end", Default, F, 0.0, 7.f, 10.f, F, 1},
        {"backward stops at the start", Default, B, 1.0, 7.f, 0.f, B, 1},
        {"loop jumps back", Loop, F, 0.0, 7.f, 4.f, F, 1},
        {"loop backward", Loop, B, 0.5, 4.f, 7.f, B, 1},
        {"ping-pong turns at the end", PingPong, F, 0.0, 7.f, 6.f, B, 1},
        {"ping-pong turns at both ends", PingPong, F, 0.0, 12.f, 4.f, F, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFollower();
        // The count starts afresh here, so nothing from the previous rider, its last frame
        // included, reaches this case.
        endCalls = 0;
        follower->SetFollowSpeed(2.f);
        follower->SetWrapMode(c.wrap);
        follower->SetDirection(c.direction);
        follower->SetStartPercent(c.startPercent);
        Run(c.seconds);
        EXPECT_NEAR(Z(), c.z, 1e-3f);
        // Percent goes by distance and not by point: the middle point at z = 1 is percent 0.1,
        // although it is the second of three points.
        EXPECT_NEAR(follower->percent(), c.z / 10.f, 1e-4);
        EXPECT_EQ(follower->direction(), c.endDirection);
        // For the stopping cases this also shows that the call comes once, although the frames go
        // on for two more seconds after the end.
        EXPECT_EQ(endCalls, c.endCalls);
        Destroy(follower->gameObject());
        rt.Frame(FRAME);
    }
}

TEST_F(FollowerTest, FixedUpdateMovesInPhysicsSteps) {
    MakeFollower();
    follower->SetFollowSpeed(2.f);
    follower->SetUpdateMethod(SplineUpdateMethod::FixedUpdate);
    rt.Frame(0.01f);  // less than a step: Start places it, nothing moves yet
    EXPECT_NEAR(Z(), 0.f, 1e-5f);
    Run(1.f);
    // The expected distance comes from the fixed steps really taken, because a second of frames
    // need not hold a whole number of them. With 50 steps of 0.02 s, for instance, z would be 2.
    EXPECT_NEAR(Z(), 2.f * static_cast<float>(rt.time().fixedStepCount) * rt.time().fixedDeltaTime, 1e-4f);
    // With no step at all, the check above would pass as 0 = 0.
    EXPECT_GT(rt.time().fixedStepCount, 0u);
}

TEST_F(FollowerTest, StartsAtItsProjectedPositionOrItsStartPercentInsideTheClip) {
    MakeFollower();
    // Without following, the frame only places the rider, so the percent read below is the
    // projected one with no motion added.
    follower->SetFollow(false);
    follower->SetAutoStartPosition(true);
    // Beside and above the track; the nearest track point is (0, 0, 3), which is 3 of 10 units or
    // percent 0.3.
    follower->transform()->SetPosition({0.5f, 2.f, 3.f});
    rt.Frame(FRAME);
    EXPECT_NEAR(follower->percent(), 0.3, 1e-6);
    EXPECT_LT(glm::distance(follower->transform()->position(), Vec3(0, 0, 3)), 1e-4f);

    // The start percent is held inside the clip range, and loops stay in it.
    MakeFollower();
    // The clip becomes 0.2 to 0.6, that is z from 2 to 6.
    follower->SetClipRange(0.6, 0.2);  // put in order
    follower->SetWrapMode(SplineWrapMode::Loop);
    follower->SetFollowSpeed(2.f);
    // The first frame both places the rider at 0.2 and moves it 2/60 of a unit.
    Run(FRAME);
    EXPECT_NEAR(follower->percent(), 0.2 + 2.0 / 60.0 / 10.0, 1e-5);
    // 179 more frames, which makes 180 or 3 s in all with the one above.
    Run(3.f - FRAME);
    EXPECT_NEAR(Z(), 4.f, 1e-3f);  // 2 + 6 units, wrapped in the 4-unit clip

    // SetPercent moves at once, before any frame.
    follower->SetPercent(0.5);
    EXPECT_NEAR(Z(), 5.f, 1e-4f);
    // Past the clip's end the percent is held at 0.6, not wrapped, even though the mode is Loop.
    follower->SetPercent(0.9);
    EXPECT_NEAR(follower->percent(), 0.6, 1e-9);
}

TEST_F(FollowerTest, TurnsTheObjectAlongTheCurveUnlessAskedNotTo) {
    track->transform()->SetRotation(EulerToQuat({0, 90, 0}));  // the track now runs along +x
    MakeFollower();
    follower->SetFollow(false);
    follower->SetPercent(0.5);
    EXPECT_LT(glm::distance(follower->transform()->forward(), Vec3(1, 0, 0)), 1e-4f);
    EXPECT_LT(glm::distance(follower->transform()->position(), Vec3(5, 0, 0)), 1e-4f);

    // Back to facing +z while the track runs along +x, so if SetPercent still turned the rider,
    // the forward check below would fail.
    follower->transform()->SetRotation(QuatIdentity());
    follower->SetApplyRotation(false);
    follower->SetPercent(0.2);
    EXPECT_LT(glm::distance(follower->transform()->forward(), Vec3(0, 0, 1)), 1e-5f);
}

TEST_F(FollowerTest, ReadsItsFieldsAndSplineFromContent) {
    ASSERT_EQ(InstantiateError(R"({"name": "belt",
        "components": [{"type": "SplineComputer", "m_Type": "Linear",
                        "m_Points": [{"position": [0, 0, 0]}, {"position": [4, 0, 0]}]}],
        "children": [{"name": "crate", "components": [{"type": "SplineFollower", "m_Spline": ".",
            "m_StartPercent": 0.25, "m_FollowSpeed": 1, "m_WrapMode": "PingPong", "m_Direction": "Backward",
            "m_UpdateMethod": "LateUpdate"}]}]})"),
              "");
    auto* crate = rt.FindObjectOfType<SplineFollower>();
    ASSERT_NE(crate, nullptr);
    // The crate has no SplineComputer of its own, so its "." has to lead to the one on the belt.
    ASSERT_NE(crate->spline(), nullptr);
    // Percent 0.25 is 1 unit from the start: at 1 unit/s backward it reaches it and turns round.
    for (int i = 0; i < 4; ++i) rt.Frame(0.25f);
    EXPECT_LT(glm::distance(crate->transform()->position(), Vec3(0, 0, 0)), 1e-4f);
    rt.Frame(0.25f);
    // Checked a frame after the start was reached, so the test leaves open whether the turn falls
    // on the arriving frame or the next.
    EXPECT_EQ(crate->direction(), SplineDirection::Forward);
    EXPECT_EQ(crate->updateMethod(), SplineUpdateMethod::LateUpdate);
    EXPECT_LT(glm::distance(crate->transform()->position(), Vec3(0.25f, 0, 0)), 1e-4f);

    const std::string bad = InstantiateError(R"({"name": "bad", "components": [{"type": "SplineFollower",
        "m_StartPercent": 1.5}]})");
    EXPECT_NE(bad.find("m_StartPercent"), std::string::npos) << bad;
    // Content with its clip ends the wrong way round is an error, whereas SetClipRange puts them
    // in order.
    const std::string clip = InstantiateError(R"({"name": "bad", "components": [{"type": "SplineFollower",
        "m_ClipFrom": 0.7, "m_ClipTo": 0.2}]})");
    EXPECT_NE(clip.find("m_ClipFrom"), std::string::npos) << clip;
}
