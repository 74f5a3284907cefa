// The progress bar: set at once, or tweened over one second from where it is, with or without a
// callback at the end.
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/presentation/VexloProgressBar.h"
#include "tests/game/presentation/PresentationFixture.h"

using namespace Vexlo::Tech;

namespace {
// Builds a bar whose fill image is a child object from inline JSON, and checks the value it
// reports while RunFor moves time on, since a tween shows neither its end value nor its callback
// until enough time has passed.
struct VexloProgressBarTest : PresentationTest {
    void SetUp() override {
        PresentationTest::SetUp();
        engine::GameObject* go = Build(R"({"name": "Bar", "components": [
            {"type": "VexloProgressBar", "m_FillImage": "Fill"}],
          "children": [{"name": "Fill", "components": [{"type": "Image", "m_Type": "Filled"}]}]})");
        bar = go->GetComponent<VexloProgressBar>();
    }
    VexloProgressBar* bar = nullptr;
};
}  // namespace

TEST_F(VexloProgressBarTest, SetIsImmediateAndProgressTweensOverOneSecondThenCallsBack) {
    bar->SetProgressTo(0.2f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.2f);
    int called = 0;
    bar->ProgressTo(0.8f, [&] { ++called; });
    RunFor(0.5f);
    // Halfway from 0.2 to 0.8 would be 0.5 on a straight line; the wide band also accepts an eased
    // curve.
    EXPECT_GT(bar->Progress(), 0.25f);
    EXPECT_LT(bar->Progress(), 0.75f);
    EXPECT_EQ(called, 0);
    // 1.1 s in total, just past the one-second end.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.8f);
    EXPECT_EQ(called, 1);
    RunFor(1.f);
    EXPECT_EQ(called, 1);
}

TEST_F(VexloProgressBarTest, ProgressWithoutCallbackCompletesSilently) {
    bar->ProgressTo(1.f);
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(bar->Progress(), 1.f);
    // An empty callback must be accepted like a missing one.
    bar->ProgressTo(0.f, {});
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.f);
}
