// Switching between named virtual cameras: what turns on and off, when the switch-backs come in
// real time, the three-frame switch and the shakes.
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/presentation/CameraShakerCine.h"
#include "game/presentation/CamChecker.h"
#include "game/presentation/CameraSwitcher.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;
using Cams = Bindings::Cameras;

namespace {
// Runs a camera switcher and a shaker on a rig of three virtual cameras and checks which camera
// objects are on, which one counts as current and what is written to the camera event log. Default
// starts on and the other two start off, so a change of active flag can be put down to a switch.
// The noise gains start at zero for the same reason: whatever gain shows up comes from a shake.
// Timed behaviour is checked just before and just after its moment, often with the time scale
// lowered to tell real time from game time.
constexpr const char* RIG = R"({"name": "Cams", "components": [
    {"type": "CameraSwitcher", "m_DefaultCam": "Default", "m_Configs": [
      {"VCam": "Default", "Camera": "Default"},
      {"VCam": "TopCam", "Camera": "TopCam"},
      {"VCam": "BonusAim", "Camera": "BonusAim", "DelayedAimDamping": true}]},
    {"type": "CameraShakerCine", "m_CameraToShake": "TopCam"}],
  "children": [
    {"name": "Default", "components": [{"type": "VirtualCamera"},
      {"type": "CameraNoise", "m_AmplitudeGain": 0, "m_FrequencyGain": 0}]},
    {"name": "TopCam", "active": false, "components": [{"type": "VirtualCamera"},
      {"type": "CameraNoise", "m_AmplitudeGain": 0, "m_FrequencyGain": 0}]},
    {"name": "BonusAim", "active": false, "components": [
      {"type": "VirtualCamera", "m_AimMode": "SameAsFollowTarget", "m_AimDamping": 2}]}
  ]})";

// Builds the rig anew for each test. Cameras are looked up by child name, and the result of the
// lookup is used unchecked, so a name passed to Cam, Active or Noise must be a child of the rig.
struct CameraSwitcherTest : PresentationTest {
    void SetUp() override {
        PresentationTest::SetUp();
        root = Build(RIG);
        switcher = root->GetComponent<CameraSwitcher>();
    }
    engine::GameObject* Cam(const char* name) { return root->transform()->Find(name)->gameObject(); }
    bool Active(const char* name) { return Cam(name)->activeSelf(); }
    engine::CameraNoise* Noise(const char* name) { return Cam(name)->GetComponent<engine::CameraNoise>(); }
    // Keeps only the camera lines that carry a "switch" key, so other events logged under the same
    // heading do not disturb the counts.
    std::vector<std::string> Switches() {
        std::vector<std::string> out;
        for (const std::string& l : Lines("camera"))
            if (l.find("\"switch\"") != std::string::npos) out.push_back(l);
        return out;
    }
    engine::GameObject* root = nullptr;
    CameraSwitcher* switcher = nullptr;
};
}  // namespace

TEST_F(CameraSwitcherTest, PermanentSwitchToTheCurrentCameraDoesNothing) {
    EXPECT_EQ(switcher->CurrentCam(), Cams::Default);
    switcher->SwitchCameraPermanent(Cams::Default);
    EXPECT_TRUE(Active("Default"));
    EXPECT_TRUE(Switches().empty());

    switcher->SwitchCameraPermanent(Cams::TopCam);
    EXPECT_EQ(switcher->CurrentCam(), Cams::TopCam);
    EXPECT_TRUE(Active("TopCam"));
    EXPECT_FALSE(Active("Default"));
    // Exactly one line: the refused switch to Default above left none behind.
    ASSERT_EQ(Switches().size(), 1u);
    EXPECT_NE(Switches()[0].find(R"("switch":"TopCam","from":"Default")"), std::string::npos)
        << Switches()[0];
}

TEST_F(CameraSwitcherTest, SetCurrentCameraLeavesThePreviousOneOn) {
    // Unlike the permanent switch, this call only turns the new camera on and makes it current. A
    // caller that wants one active camera has to turn the old one off or use another switch.
    switcher->SetCurrentCamera(Cams::TopCam);
    EXPECT_TRUE(Active("TopCam"));
    EXPECT_TRUE(Active("Default"));
    EXPECT_EQ(switcher->CurrentCam(), Cams::TopCam);
}

TEST_F(CameraSwitcherTest, TemporarySwitchComesBackAfterRealTimeEvenInSlowMotion) {
    // At a tenth of normal speed, 0.55 s of real time is only 0.055 s of game time, so a
    // switch-back counted in game time would not have come by the end of this test.
    rt.time().timeScale = 0.1f;
    switcher->SwitchCameraTemporary(Cams::Default, 0.5f);  // already current: nothing
    EXPECT_TRUE(Switches().empty());

    switcher->SwitchCameraTemporary(Cams::TopCam, 0.5f);
    EXPECT_TRUE(Active("TopCam"));
    EXPECT_FALSE(Active("Default"));
    // The checks fall at 0.45 s and 0.55 s, on either side of the 0.5 s asked for.
    RunFor(0.45f);
    EXPECT_EQ(switcher->CurrentCam(), Cams::TopCam);
    RunFor(0.1f);
    EXPECT_EQ(switcher->CurrentCam(), Cams::Default);
    EXPECT_TRUE(Active("Default"));
    EXPECT_FALSE(Active("TopCam"));
}

TEST_F(CameraSwitcherTest, TeleportCutsTheCurrentCameraOffAndOnInRealTime) {
    rt.time().timeScale = 0.2f;
    // The camera object is turned off and on again, but it remains the current camera. The looks
    // at 0.1 s and 0.2 s bracket the 0.15 s cut; in game time the second would be only 0.04 s in.
    switcher->TeleportCurrentCamera(0.15f);
    EXPECT_FALSE(Active("Default"));
    RunFor(0.1f);
    EXPECT_FALSE(Active("Default"));
    RunFor(0.1f);
    EXPECT_TRUE(Active("Default"));
    EXPECT_EQ(switcher->CurrentCam(), Cams::Default);
}

TEST_F(CameraSwitcherTest, RoutineSwitchStagesTheNewCameraOverThreeFrames) {
    switcher->SwitchCamRoutine(Cams::BonusAim);
    auto* bonus = Cam("BonusAim")->GetComponent<engine::VirtualCamera>();
    // The first step runs inside the call itself, so the camera is already on before any frame has
    // passed.
    EXPECT_TRUE(Active("BonusAim"));
    EXPECT_EQ(bonus->priority(), CameraSwitcher::ROUTINE_STAGING_PRIORITY);
    // The BonusAim entry asks for DelayedAimDamping, so the rig's damping of 2 is held at 0 while
    // the camera is being staged.
    EXPECT_EQ(bonus->aimDamping(), 0.f);
    // Called between frames, the routine counts the coming frame as the one it started in.
    rt.Frame(1.f / 60);
    rt.Frame(1.f / 60);
    EXPECT_EQ(bonus->priority(), CameraSwitcher::ROUTINE_STAGING_PRIORITY);
    rt.Frame(1.f / 60);
    // Going live raises the priority and gives the damping back in the same frame.
    EXPECT_EQ(bonus->priority(), CameraSwitcher::ROUTINE_LIVE_PRIORITY);
    EXPECT_EQ(bonus->aimDamping(), 2.f);
    // The old camera stays on and current for one more frame after the new one goes live. Code
    // that reads CurrentCam during the routine therefore still gets the old camera until the
    // fourth frame here.
    EXPECT_TRUE(Active("Default"));
    EXPECT_EQ(switcher->CurrentCam(), Cams::Default);
    rt.Frame(1.f / 60);
    EXPECT_FALSE(Active("Default"));
    EXPECT_EQ(switcher->CurrentCam(), Cams::BonusAim);
}

TEST_F(CameraSwitcherTest, ShakesRaiseTheNoiseGainsThenZeroThem) {
    struct Case {
        const char* what;
        const char* cam;
        float amplitude, frequency, seconds;
    };
    // ShakeActiveCam acts on the current camera, which is Default here. ShakeOnce acts on the
    // camera named in m_CameraToShake, and TopCam gets its gains although its object is off.
    const Case cases[] = {
        {"ShakeActiveCam", "Default", 0.4f, 20.f, 0.3f},
        {"ShakeOnce", "TopCam", 2.f, 1.f, 0.1f},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "ShakeActiveCam") {
            switcher->ShakeActiveCam();
        } else {
            CameraShakerCine::Instance()->ShakeOnce();
        }
        engine::CameraNoise* noise = Noise(c.cam);
        EXPECT_FLOAT_EQ(noise->amplitudeGain(), c.amplitude) << c.what;
        EXPECT_FLOAT_EQ(noise->frequencyGain(), c.frequency) << c.what;
        // Looks 0.05 s before the end of the shake and 0.05 s after it: 0.25 s and 0.35 s for the
        // first case, 0.05 s and 0.15 s for the second.
        RunFor(c.seconds - 0.05f);
        EXPECT_FLOAT_EQ(noise->amplitudeGain(), c.amplitude) << c.what;
        RunFor(0.1f);
        EXPECT_EQ(noise->amplitudeGain(), 0.f) << c.what;
        EXPECT_EQ(noise->frequencyGain(), 0.f) << c.what;
    }
    // A camera without a noise component is left alone.
    CameraSwitcher::Noise(1.f, 1.f, Cam("BonusAim")->GetComponent<engine::VirtualCamera>());
}

TEST_F(CameraSwitcherTest, FirstShakerStaysTheInstance) {
    CameraShakerCine* first = CameraShakerCine::Instance();
    // Also shows that the instance belongs to this test's rig and is not left over from an earlier
    // test.
    ASSERT_EQ(first, root->GetComponent<CameraShakerCine>());
    Build(R"({"name": "Second", "components": [{"type": "CameraShakerCine"}]})");
    EXPECT_EQ(CameraShakerCine::Instance(), first);
}

TEST_F(CameraSwitcherTest, BadConfigurationsAreReportedAndNothingBreaks) {
    ::testing::internal::CaptureStderr();
    engine::Log::SetLevel(engine::LogLevel::Error);
    // Two mistakes in one configuration: the default camera EOLCam has no entry, and TopCam is
    // given to both A and B. The capture is opened before the build so that reports made while
    // loading are caught too.
    auto* noDefault = Build(R"({"name": "Bad", "components": [
        {"type": "CameraSwitcher", "m_DefaultCam": "EOLCam", "m_Configs": [
          {"VCam": "A", "Camera": "TopCam"}, {"VCam": "B", "Camera": "TopCam"}]}],
      "children": [{"name": "A", "components": [{"type": "VirtualCamera"}]},
                   {"name": "B", "active": false, "components": [{"type": "VirtualCamera"}]}]})")
                          ->GetComponent<CameraSwitcher>();
    // There is no current camera, so these two calls have nothing to act on and must simply
    // return.
    noDefault->ShakeActiveCam();
    noDefault->TeleportCurrentCamera(0.1f);
    noDefault->SwitchCameraPermanent(Cams::Waterfall);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("TopCam is configured twice"), std::string::npos) << err;
    EXPECT_NE(err.find("no m_Configs entry for EOLCam"), std::string::npos) << err;
    EXPECT_NE(err.find("no m_Configs entry for Waterfall"), std::string::npos) << err;
    EXPECT_FALSE(noDefault->HasCurrentCamera());
    // With no current camera a permanent switch goes ahead; the first entry for TopCam is kept.
    noDefault->SwitchCameraPermanent(Cams::TopCam);
    // A is on from the start, so it is B staying off that shows which of the two entries was used.
    EXPECT_TRUE(noDefault->transform()->Find("A")->gameObject()->activeSelf());
    EXPECT_FALSE(noDefault->transform()->Find("B")->gameObject()->activeSelf());
}

// The ceiling check under a tunnel roof tagged "Top", under an untagged beam and in the open.
TEST_F(CameraSwitcherTest, CeilingCheckSwapsToTheTopViewUnderATaggedRoofOnly) {
    rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    Build(R"({"name": "Roof", "tag": "Top", "layer": 29, "position": [0, 10, 0],
              "components": [{"type": "BoxCollider", "m_Size": [10, 1, 10]}]})");
    Build(R"({"name": "Beam", "layer": 29, "position": [0, 10, 30],
              "components": [{"type": "BoxCollider", "m_Size": [10, 1, 2]}]})");
    // The mask 536870912 is 1 << 29, the layer that both the roof and the beam are on. The tag is
    // thus the only thing that tells them apart for the checker.
    auto* checker = Build(R"({"name": "Checker", "position": [0, 2, 0], "components": [
        {"type": "CamChecker", "m_DistanceCheck": 12, "m_LayerMask": 536870912}]})")->GetComponent<CamChecker>();
    RunFor(0.1f);
    EXPECT_EQ(switcher->CurrentCam(), Cams::Default) << "the first look comes after 0.15 s";
    RunFor(0.1f);
    EXPECT_EQ(switcher->CurrentCam(), Cams::TopCam) << "under the roof";
    // The rows run in order and each starts from the camera the last one left. Under the untagged
    // beam the camera stays as it was, which is why the same spot expects TopCam in the first row
    // and Default in the third. In the last row the roof's underside, at y 9.5, is 29.5 above the
    // checker and the reach is 12.
    const struct {
        engine::Vec3 at;
        Cams expected;
        const char* where;
    } rows[] = {
        {{0, 2, 30}, Cams::TopCam, "under a beam, coming from the roof"},
        {{0, 2, 50}, Cams::Default, "in the open"},
        {{0, 2, 30}, Cams::Default, "under a beam, coming from the open"},
        {{0, 2, 0}, Cams::TopCam, "under the roof again"},
        {{0, -20, 0}, Cams::Default, "the roof beyond the look's reach"},
    };
    for (const auto& row : rows) {
        checker->transform()->SetPosition(row.at);
        // Longer than the 0.15 s between looks, so at least one look is made from the new
        // position.
        RunFor(0.2f);
        EXPECT_EQ(switcher->CurrentCam(), row.expected) << row.where;
    }
}
