// Interaction areas switch to their own camera while the player's ball is inside and back to the
// camera that was live on entry; areas without a camera of their own leave the view alone.
#include "engine/core/GameObject.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/presentation/CameraSwitcher.h"
#include "game/track/DefaultInteractionArea.h"
#include "tests/game/track/TrackFixture.h"

using Cams = Vexlo::Tech::Bindings::Cameras;

namespace {
constexpr const char* RIG = R"({"name": "Cams", "components": [
    {"type": "CameraSwitcher", "m_DefaultCam": "Default", "m_Configs": [
      {"VCam": "Default", "Camera": "Default"},
      {"VCam": "TopCam", "Camera": "TopCam"},
      {"VCam": "FrontCam", "Camera": "FrontCam"}]}],
  "children": [
    {"name": "Default", "components": [{"type": "VirtualCamera"}]},
    {"name": "TopCam", "active": false, "components": [{"type": "VirtualCamera"}]},
    {"name": "FrontCam", "active": false, "components": [{"type": "VirtualCamera"}]}
  ]})";
}  // namespace

struct InteractionAreaTest : TrackTest {
    void SetUp() override {
        TrackTest::SetUp();
        switcher = Build(RIG)->GetComponent<Vexlo::Tech::CameraSwitcher>();
    }
    Vexlo::Tech::CameraSwitcher* switcher = nullptr;
};

TEST_F(InteractionAreaTest, AreaCameraIsLiveWhileTheBallIsInside) {
    engine::GameObject* go = Spawn("templates/track/InteractionArea");
    auto* area = go->GetComponent<DefaultInteractionArea>();
    // The level description names each area's camera when it places it.
    LevelBuildHooks::Get().setInteractionCam(*go, Cams::FrontCam);
    EXPECT_EQ(area->InteractionCam, Cams::FrontCam);

    switcher->SwitchCameraPermanent(Cams::TopCam);
    area->OnBallEnterArea();
    EXPECT_EQ(switcher->CurrentCam(), Cams::FrontCam);
    area->OnBallExitArea();
    EXPECT_EQ(switcher->CurrentCam(), Cams::TopCam);
}

TEST_F(InteractionAreaTest, AreaWithoutItsOwnCameraLeavesTheViewAlone) {
    auto* area = Spawn("templates/track/InteractionArea")->GetComponent<DefaultInteractionArea>();
    area->HasCustomCam = false;
    area->InteractionCam = Cams::TopCam;
    area->OnBallEnterArea();
    EXPECT_EQ(switcher->CurrentCam(), Cams::Default);
    switcher->SwitchCameraPermanent(Cams::FrontCam);
    area->OnBallExitArea();
    EXPECT_EQ(switcher->CurrentCam(), Cams::FrontCam);
}
