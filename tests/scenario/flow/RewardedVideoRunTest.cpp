// The shipped game has no ad provider: a rewarded video asked for at the end of a level, as the
// multiplier meter asks, answers at once as not available, pays nothing, and the game goes on to
// the next level.
#include "engine/core/EventLog.h"
#include "game/sdk/AdsManager.h"
#include "tests/scenario/flow/FlowRun.h"

TEST_F(FlowDataDirTest, ARewardedVideoWithoutAProviderAnswersAtOnceAndTheGameGoesOn) {
    FlowRun run(dir);
    Vexlo::Tech::AdsManager* ads = Vexlo::Tech::VexloSDK::Existing()->GetManager<Vexlo::Tech::AdsManager>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->Provider(), nullptr);
    run.PressPlay();
    run.FirstTouch();
    run.PlaceBall(run.FinishPoint());
    run.RunFor(2.f);
    ASSERT_EQ(run.Lines("screen", "\"show\":\"GameOverSuccessScreen\"").size(), 1u);

    EXPECT_FALSE(ads->IsRewardedAdReady("End_Level_Winnings"));
    int rewarded = 0, closed = 0;
    ads->ShowRewardedAdIfAvailable([&] { ++rewarded; }, [&] { ++closed; }, "End_Level_Winnings");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(run.Lines("ad", "\"outcome\":\"NotAvailable\"").size(), 1u);

    run.TapUI("VexloSDK/UIManager/GameCanvas/SuccessPanel/NextButton", 1.5f);
    EXPECT_EQ(run.Lines("level", R"("outcome":"built","number":2)").size(), 1u);
    EXPECT_EQ(rewarded, 0);
}
