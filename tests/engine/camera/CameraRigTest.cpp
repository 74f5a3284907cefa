/*
 * Runs the camera rig frame by frame and compares the main camera's pose with values worked out by
 * hand. The Rig helper sets up a Runtime with the rig as a subsystem and a tagged main camera
 * carrying a brain. Tests add virtual cameras, change priority, activation or target, advance with
 * Frames and read the result through shown(). The frame that first sees a new live camera shows
 * the blend at weight 0, so elapsed blend time is one frame less than the frames run since the
 * change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

constexpr float DT = 0.125f;  // exact in binary, so blend fractions land on the quarter

// The raw pointers refer to objects that live inside rt, so they are valid only as long as this
// helper is.
struct Rig {
    Rig() {
        Log::SetLevel(LogLevel::Error);
        rt.events().CaptureInMemory(true);
        rig = rt.AddSubsystem(std::make_unique<CameraRig>());
        main = GameObject::Create("Main Camera");
        main->tag = "MainCamera";
        brain = main->AddComponent<CameraBrain>();
    }
    // The component is enabled as soon as it is added, so the order of Cam calls is the activation
    // order that settles equal priorities.
    VirtualCamera* Cam(const char* name, int priority, Vec3 position = Vec3(0.f)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* cam = go->AddComponent<VirtualCamera>();
        cam->SetPriority(priority);
        return cam;
    }
    void Blend(CameraBlendStyle style, float seconds) { brain->SetDefaultBlend({style, seconds}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(DT);
    }
    // Reads the main camera's object, not a virtual camera's, so blends, noise and shake are
    // included.
    Vec3 shown() const { return main->transform()->position(); }

    Runtime rt;
    CameraRig* rig = nullptr;
    GameObject* main = nullptr;
    CameraBrain* brain = nullptr;
};

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(CameraRig, BlendWeightsFollowTheEase) {
    // With t as the elapsed fraction, EaseInOut is 3t^2 - 2t^3, so 0.25 gives 0.15625. At 0.5
    // EaseIn gives the square, 0.25, and HardIn the cube, 0.125; the Out styles mirror them, 0.75
    // and 0.875.
    struct Case {
        CameraBlendStyle style;
        int frames;  // after the change, at DT each, of a 1 s blend
        float weight;
    } cases[] = {
        {CameraBlendStyle::Linear, 0, 0.f},     {CameraBlendStyle::Linear, 2, 0.25f},
        {CameraBlendStyle::Linear, 4, 0.5f},    {CameraBlendStyle::Linear, 8, 1.f},
        {CameraBlendStyle::Linear, 12, 1.f},    {CameraBlendStyle::EaseInOut, 2, 0.15625f},
        {CameraBlendStyle::EaseInOut, 4, 0.5f}, {CameraBlendStyle::EaseIn, 4, 0.25f},
        {CameraBlendStyle::EaseOut, 4, 0.75f},  {CameraBlendStyle::HardIn, 4, 0.125f},
        {CameraBlendStyle::HardOut, 4, 0.875f},
    };
    for (const Case& c : cases) {
        Rig r;
        r.Blend(c.style, 1.f);
        VirtualCamera* a = r.Cam("A", 10, Vec3(0.f));
        a->SetFieldOfView(40.f);
        // Makes A live first; without a camera to come from, B would appear with no blend at all.
        r.Frames(1);
        VirtualCamera* b = r.Cam("B", 20, Vec3(10.f, 0.f, 0.f));
        b->SetFieldOfView(80.f);
        float fov = 0.f;
        r.rig->SetLensCallback([&](GameObject&, float f) { fov = f; });
        // The extra frame is the one that notices B, at weight 0. Two more linear frames make 0.25
        // s, so x is 2.5 and the field of view 50.
        r.Frames(1 + c.frames);
        EXPECT_EQ(r.rig->liveCamera(), b);
        ExpectNear(r.shown(), Vec3(10.f * c.weight, 0.f, 0.f));
        EXPECT_NEAR(fov, 40.f + 40.f * c.weight, 1e-3f);
        EXPECT_EQ(r.rig->isBlending(), c.weight < 1.f && c.frames < 8) << c.frames;
    }
}

TEST(CameraRig, LiveCameraIsTheHighestPriorityTiesToTheLastActivated) {
    // The live value is an index in activation order. {10, 10} gives 1 because the later camera
    // wins a tie, {30, 10, 30} gives 2 for the same reason, and -1 beats -5.
    struct Case {
        std::vector<int> priorities;  // in activation order
        size_t live;
    } cases[] = {
        {{10}, 0},        {{10, 20}, 1},     {{20, 10}, 0}, {{10, 10}, 1},
        {{10, 10, 5}, 1}, {{30, 10, 30}, 2}, {{-5, -1}, 1},
    };
    for (const Case& c : cases) {
        Rig r;
        std::vector<VirtualCamera*> cams;
        for (int p : c.priorities) cams.push_back(r.Cam("C", p));
        r.Frames(1);
        EXPECT_EQ(r.rig->liveCamera(), cams[c.live])
            << c.priorities.size() << " cameras, case live " << c.live;
    }
}

TEST(CameraRig, ActivationChangesWhichCameraIsLive) {
    Rig r;
    VirtualCamera* a = r.Cam("A", 10);
    VirtualCamera* b = r.Cam("B", 10);
    r.Frames(1);
    EXPECT_EQ(r.rig->liveCamera(), b);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);  // now the most recently activated of the tie
    r.Frames(1);
    EXPECT_EQ(r.rig->liveCamera(), a);
    // Disabling only the component also takes the camera out of the running.
    a->SetEnabled(false);
    r.Frames(1);
    EXPECT_EQ(r.rig->liveCamera(), b);
    // Destroys the camera while it is live, so the rig has to let go of it. A is still disabled,
    // which leaves no candidate.
    DestroyImmediate(b->gameObject());
    r.Frames(1);
    EXPECT_EQ(r.rig->liveCamera(), nullptr);
    a->SetEnabled(true);
    r.Frames(1);
    EXPECT_EQ(r.rig->liveCamera(), a);
    const std::string& last = r.rt.events().captured().back();
    // There was no live camera before A came back, so the event has an empty origin and no blend
    // time.
    EXPECT_NE(last.find(R"("kind":"camera","live":"A","from":"","blend":0)"), std::string::npos) << last;
}

TEST(CameraRig, CamerasEnabledBeforeTheRigJoinedAreFound) {
    Runtime rt;
    GameObject* go = GameObject::Create("Early");
    auto* cam = go->AddComponent<VirtualCamera>();
    auto* rig = rt.AddSubsystem(std::make_unique<CameraRig>());
    // There is no brain in this scene, so picking the live camera must work without one.
    rt.Frame(DT);
    EXPECT_EQ(rig->liveCamera(), cam);
}

TEST(CameraRig, CutsSkipTheBlend) {
    {
        Rig r;  // a cut asked for before the change
        r.Blend(CameraBlendStyle::Linear, 1.f);
        r.Cam("A", 10);
        r.Frames(1);
        r.Cam("B", 20, Vec3(10.f, 0.f, 0.f));
        // Asked for after B exists but before a frame has seen it; the cut applies to the change
        // that the next frame finds.
        r.rig->Cut();
        r.Frames(1);
        ExpectNear(r.shown(), Vec3(10.f, 0.f, 0.f));
        EXPECT_FALSE(r.rig->isBlending());
    }
    {
        Rig r;  // a cut in the middle of a blend
        r.Blend(CameraBlendStyle::Linear, 1.f);
        r.Cam("A", 10);
        r.Frames(1);
        r.Cam("B", 20, Vec3(10.f, 0.f, 0.f));
        r.Frames(3);
        EXPECT_TRUE(r.rig->isBlending());
        // Three frames put the blend at a quarter, x 2.5; the cut has to finish it at once rather
        // than wait for the next change.
        r.rig->Cut();
        r.Frames(1);
        ExpectNear(r.shown(), Vec3(10.f, 0.f, 0.f));
    }
    {
        Rig r;  // the scene's blend says cut
        // The Cut style wins over the one second given with it.
        r.Blend(CameraBlendStyle::Cut, 1.f);
        r.Cam("A", 10);
        r.Frames(1);
        r.Cam("B", 20, Vec3(10.f, 0.f, 0.f));
        r.Frames(1);
        ExpectNear(r.shown(), Vec3(10.f, 0.f, 0.f));
    }
}

TEST(CameraRig, TeleportByReactivationSnapsWithoutBlendOrLag) {
    Rig r;
    r.Blend(CameraBlendStyle::EaseInOut, 2.f);
    GameObject* ball = GameObject::Create("Ball");
    r.Cam("Default", 1, Vec3(0.f, 50.f, 0.f));
    VirtualCamera* follow = r.Cam("Follow", 20);
    follow->SetFollow(ball->transform());
    follow->SetFollowOffset(Vec3(0.f, 3.f, -8.f));
    follow->SetDamping(Vec3(1.f));
    // Five seconds, longer than the 2 s blend, so the camera is at rest before the jump.
    r.Frames(40);
    ExpectNear(r.shown(), Vec3(0.f, 3.f, -8.f));

    ball->transform()->SetPosition(Vec3(0.f, 0.f, 100.f));
    // For one frame Default is the only candidate and a 2 s blend towards it begins. Because
    // Follow itself was switched off, its return must be a snap, not a blend back from near
    // Default.
    follow->gameObject()->SetActive(false);
    r.Frames(1);  // ~0.15 s later it comes back
    follow->gameObject()->SetActive(true);
    r.Frames(1);
    EXPECT_EQ(r.rig->liveCamera(), follow);
    EXPECT_FALSE(r.rig->isBlending());
    // Ball at z 100 plus the offset of -8. With damping of 1 on each axis, a camera that kept its
    // old position would still be far behind.
    ExpectNear(r.shown(), Vec3(0.f, 3.f, 92.f));
}

TEST(CameraRig, ReturningToTheCameraBeingLeftRetracesTheBlend) {
    Rig r;
    r.Blend(CameraBlendStyle::Linear, 1.f);
    r.Cam("A", 10);
    r.Frames(1);
    VirtualCamera* b = r.Cam("B", 20, Vec3(8.f, 0.f, 0.f));
    r.Frames(3);  // 2 steps into the blend: a quarter of the way
    ExpectNear(r.shown(), Vec3(2.f, 0.f, 0.f));
    b->SetPriority(0);  // A never left, so there is no cut: go back the way we came
    // The way back starts from the pose on show, so this first frame still gives 2. Eight units in
    // one second are 1 unit a frame, so the return takes two more frames instead of a full second.
    r.Frames(1);
    ExpectNear(r.shown(), Vec3(2.f, 0.f, 0.f));
    r.Frames(1);
    ExpectNear(r.shown(), Vec3(1.f, 0.f, 0.f));
    r.Frames(1);
    ExpectNear(r.shown(), Vec3(0.f));
    EXPECT_FALSE(r.rig->isBlending());
}

TEST(VirtualCamera, DampingClosesTheGapPerAxisAndConverges) {
    Rig r;
    GameObject* ball = GameObject::Create("Ball");
    VirtualCamera* cam = r.Cam("Follow", 10);
    cam->SetFollow(ball->transform());
    cam->SetFollowOffset(Vec3(0.f));
    cam->SetDamping(Vec3(1.f, 0.f, 1.f));
    // The first frame places the camera on its target, so the move below starts from a known gap
    // of 10.
    r.Frames(1);
    ball->transform()->SetPosition(Vec3(10.f, 10.f, 0.f));
    r.Frames(1);
    // DAMPING_RESIDUAL is the share of the gap left after one damping time. With a damping of 1 s,
    // one frame leaves that share to the power DT.
    const float left = 10.f * std::pow(VirtualCamera::DAMPING_RESIDUAL, DT);
    ExpectNear(r.shown(), Vec3(10.f - left, 10.f, 0.f));  // y has no damping: it keeps up
    r.Frames(7);                                          // one second after the move
    // Eight frames make one second, so exactly one residual is left whatever the frame length;
    // damping must not depend on the frame rate.
    EXPECT_NEAR(r.shown().x, 10.f - 10.f * VirtualCamera::DAMPING_RESIDUAL, 1e-3f);
    r.Frames(24);
    ExpectNear(r.shown(), Vec3(10.f, 10.f, 0.f), 1e-3f);
    // The damped position is written to the virtual camera's own object too.
    EXPECT_EQ(cam->transform()->position(), r.shown());
}

TEST(VirtualCamera, WarpedTargetCarriesTheCameraWithoutLag) {
    Rig r;
    GameObject* ball = GameObject::Create("Ball");
    VirtualCamera* cam = r.Cam("Follow", 10);
    cam->SetFollow(ball->transform());
    cam->SetFollowOffset(Vec3(0.f, 2.f, -5.f));
    cam->SetDamping(Vec3(2.f));
    r.Frames(1);
    ball->transform()->SetPosition(Vec3(0.f, 0.f, 50.f));
    // Takes the distance moved, not the new position; the two are equal here only because the ball
    // started at the origin. It is called after the move and before the next frame, or damping
    // would treat the jump as ordinary motion.
    cam->OnTargetObjectWarped(ball->transform(), Vec3(0.f, 0.f, 50.f));
    r.Frames(1);
    // Ball at z 50 plus the offset of -5, with no lag in spite of the damping of 2.
    ExpectNear(r.shown(), Vec3(0.f, 2.f, 45.f));
}

TEST(VirtualCamera, LockToTargetTurnsTheOffsetAndAimCopiesTheTargetRotation) {
    Rig r;
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetRotation(EulerToQuat(Vec3(0.f, 90.f, 0.f)));
    VirtualCamera* cam = r.Cam("Follow", 10);
    cam->SetFollow(ball->transform());
    cam->SetBindingMode(CameraBindingMode::LockToTarget);
    cam->SetFollowOffset(Vec3(0.f, 2.f, -5.f));
    cam->SetAimMode(CameraAimMode::SameAsFollowTarget);
    cam->SetAimDamping(0.5f);
    EXPECT_EQ(cam->aimDamping(), 0.5f);
    r.Frames(1);
    // A yaw of 90 degrees turns +z into +x, so 5 units behind the ball becomes x -5, while the
    // height is unchanged.
    ExpectNear(r.shown(), Vec3(-5.f, 2.f, 0.f));
    EXPECT_LT(QuatAngle(r.main->transform()->rotation(), ball->transform()->rotation()), 0.01f);

    const Quat turned = EulerToQuat(Vec3(0.f, 180.f, 0.f));
    ball->transform()->SetRotation(turned);
    r.Frames(1);
    // The ball has turned another 90 degrees. Below 89 shows that the view has started to follow,
    // above 1 that it did not snap.
    const float lag = QuatAngle(r.main->transform()->rotation(), turned);
    EXPECT_GT(lag, 1.f);  // damped: still turning
    EXPECT_LT(lag, 89.f);
    // Two seconds, four times the aim damping, which is enough to close the gap.
    r.Frames(16);
    EXPECT_LT(QuatAngle(r.main->transform()->rotation(), turned), 0.1f);
}

TEST(VirtualCamera, LookAtFacesTheTarget) {
    Rig r;
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(Vec3(0.f, 0.f, 10.f));
    VirtualCamera* cam = r.Cam("Look", 10, Vec3(0.f, 10.f, 0.f));
    cam->SetLookAt(ball->transform());
    cam->SetAimMode(CameraAimMode::LookAt);
    r.Frames(1);
    // From (0, 10, 0) to (0, 0, 10) the direction is (0, -10, 10), normalised.
    ExpectNear(r.main->transform()->forward(), glm::normalize(Vec3(0.f, -1.f, 1.f)));
}

TEST(CameraNoise, ChangesThePoseOnlyWhenBothGainsAreAboveZero) {
    struct Case {
        float amplitude, frequency;
        bool moves;
    } cases[] = {{1.f, 1.f, true}, {0.f, 1.f, false}, {1.f, 0.f, false}, {0.f, 0.f, false}, {3.f, 2.f, true}};
    for (const Case& c : cases) {
        Rig r;
        VirtualCamera* cam = r.Cam("Noisy", 10, Vec3(1.f, 2.f, 3.f));
        auto* noise = cam->gameObject()->AddComponent<CameraNoise>();
        noise->SetAmplitudeGain(c.amplitude);
        noise->SetFrequencyGain(c.frequency);
        EXPECT_EQ(noise->amplitudeGain(), c.amplitude);
        EXPECT_EQ(noise->frequencyGain(), c.frequency);
        float moved = 0.f, turned = 0.f;
        // The largest offset over twelve frames is kept because noise can pass close to zero on a
        // single one.
        for (int i = 0; i < 12; ++i) {
            r.Frames(1);
            moved = std::max(moved, glm::length(r.shown() - Vec3(1.f, 2.f, 3.f)));
            turned = std::max(turned, QuatAngle(r.main->transform()->rotation(), QuatIdentity()));
        }
        EXPECT_EQ(moved > 1e-4f, c.moves) << c.amplitude << " " << c.frequency << " moved " << moved;
        EXPECT_EQ(turned > 1e-3f, c.moves) << c.amplitude << " " << c.frequency << " turned " << turned;
        // The bound grows with the amplitude: 0.2 units for gains up to 1 and 0.6 for a gain of 3.
        EXPECT_LT(moved, 0.2f * std::max(c.amplitude, 1.f));
        EXPECT_EQ(cam->transform()->position(), Vec3(1.f, 2.f, 3.f));  // noise stays off the object
    }
}

TEST(CameraRig, ShakeMovesTheViewForItsDurationOnly) {
    Rig r;
    r.Cam("A", 10, Vec3(0.f, 1.f, 0.f));
    r.Frames(1);
    r.rig->Shake(0.4f, 20.f, 0.3f);
    float most = 0.f;
    // Two frames reach 0.25 s, still inside the 0.3 s shake.
    for (int i = 0; i < 2; ++i) {
        r.Frames(1);
        const float off = glm::length(r.shown() - Vec3(0.f, 1.f, 0.f));
        most = std::max(most, off);
        // The bound allows the full amplitude on two axes at once, hence the square root of 2.
        EXPECT_LE(off, 0.4f * std::sqrt(2.f));
    }
    EXPECT_GT(most, 1e-3f);
    r.Frames(1);  // 0.375 s: over
    ExpectNear(r.shown(), Vec3(0.f, 1.f, 0.f));
    for (int i = 0; i < 20; ++i) r.rig->Shake(1.f, 5.f, 1.f);  // more than the pool holds
    r.Frames(1);
    // Each shake has amplitude 1, so the total may not exceed what MAX_SHAKES of them can add up
    // to; requests beyond the pool must not add movement.
    EXPECT_LE(glm::length(r.shown() - Vec3(0.f, 1.f, 0.f)), CameraRig::MAX_SHAKES * std::sqrt(2.f));
}

TEST(CameraRig, BlendsRunOnRealTimeWhenTheBrainSaysSo) {
    Rig r;
    r.Blend(CameraBlendStyle::Linear, 1.f);
    // With a time scale of 0 the scaled frame time is 0, so a blend on game time would stay at its
    // start.
    r.brain->SetIgnoreTimeScale(true);
    r.rt.time().timeScale = 0.f;  // paused game
    r.Cam("A", 10);
    r.Frames(1);
    r.Cam("B", 20, Vec3(10.f, 0.f, 0.f));
    r.Frames(5);
    // The first of the five frames only notices B; the other four make 0.5 s of real time, half of
    // the 10 units.
    ExpectNear(r.shown(), Vec3(5.f, 0.f, 0.f));
}
