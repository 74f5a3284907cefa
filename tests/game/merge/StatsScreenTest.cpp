// The stats screen: one bar per stat, the plain refresh, the level-up show after a merge, the
// level the card shows for a ball level, and a ball listing a stat that has no bar.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/merge/MergeCanvas.h"
#include "game/merge/MergeStatEntry.h"
#include "game/merge/MergeStats.h"
#include "game/merge/StatsScreen.h"
#include "tests/game/merge/MergeScreenFixture.h"

namespace {

const std::vector<MergeStatEnum> ALL_STATS = {MergeStatEnum::Control, MergeStatEnum::ShootForce,
                                              MergeStatEnum::Earnings};

// Builds a fresh merge canvas for each test. The canvas has no bars to ask about until the test
// calls InitStatsScreen, so that call comes before SetUpStats and Fill.
struct StatsScreenTest : MergeScreenTest {
    void SetUp() override {
        MergeScreenTest::SetUp();
        canvas = Build("templates/merge/MergeCanvas")->GetComponent<MergeCanvas>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use canvas and
        // screen without checking them again.
        ASSERT_NE(canvas, nullptr);
        screen = canvas->statsScreen();
        ASSERT_NE(screen, nullptr);
    }
    // A ball model's stats, as a template carries them.
    static const MergeStats& Ball(const std::string& title, float control, float force, float earnings) {
        // Each call makes a new object, so the ball before a merge and the ball after it are
        // separate sets of stats.
        auto* s = engine::GameObject::Create(title)->AddComponent<MergeStats>();
        s->Title = title;
        s->m_MergeStats = {{MergeStatEnum::Control, control},
                           {MergeStatEnum::ShootForce, force},
                           {MergeStatEnum::Earnings, earnings}};
        return *s;
    }
    // Dereferences the entry unchecked: ask only for a stat that InitStatsScreen was given.
    float Fill(MergeStatEnum stat) const { return screen->EntryFor(stat)->fillAmount(); }
    // Reads the label in the built screen rather than the level the screen reports, so it shows
    // what the player would see at that moment.
    std::string LevelText() const {
        return screen->gameObject()
            ->transform()
            ->Find("LevelPill/LevelLabel")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    }
    std::string TitleText() const {
        return screen->gameObject()
            ->transform()
            ->Find("Title")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    }
    MergeCanvas* canvas = nullptr;
    StatsScreen* screen = nullptr;
};

TEST_F(StatsScreenTest, InitBuildsOneEmptyBarPerStatInEnumerationOrderNamedAfterIt) {
    canvas->InitStatsScreen(ALL_STATS);
    ASSERT_EQ(screen->entries().size(), ALL_STATS.size());
    const char* names[] = {"Control", "ShootForce", "Earnings"};
    // Position i must hold stat i, carry its name and be the very entry that EntryFor finds, so
    // the list and the lookup cannot drift apart.
    for (size_t i = 0; i < ALL_STATS.size(); ++i) {
        MergeStatEntry* entry = screen->entries()[i].Get();
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->CompareStat(ALL_STATS[i]));
        EXPECT_EQ(entry->gameObject()
                      ->transform()
                      ->Find("Name")
                      ->gameObject()
                      ->GetComponent<engine::Text>()
                      ->text(),
                  names[i]);
        EXPECT_EQ(entry->fillAmount(), 0.f);
        EXPECT_EQ(screen->EntryFor(ALL_STATS[i]), entry);
    }
    // Building again replaces the bars rather than adding to them.
    canvas->InitStatsScreen(ALL_STATS);
    EXPECT_EQ(screen->entries().size(), ALL_STATS.size());
}

TEST_F(StatsScreenTest, StartUpShowsLevelAndTitleAtOnceAndFillsTheBarsAfterTheDelay) {
    canvas->InitStatsScreen(ALL_STATS);
    canvas->SetUpStats(Ball("Minty", 0.3f, 0.4f, 0.5f), 2, false);
    EXPECT_EQ(LevelText(), "LVL 2");
    EXPECT_EQ(TitleText(), "Minty");
    // 0.9 s stops just short of the one-second wait. The next 0.7 s brings the total to 1.6 s,
    // past both the wait and the fill itself.
    RunFor(0.9f);
    EXPECT_EQ(Fill(MergeStatEnum::Control), 0.f) << "the fill waits a second";
    RunFor(0.7f);
    EXPECT_NEAR(Fill(MergeStatEnum::Control), 0.3f, 1e-4);
    EXPECT_NEAR(Fill(MergeStatEnum::ShootForce), 0.4f, 1e-4);
    EXPECT_NEAR(Fill(MergeStatEnum::Earnings), 0.5f, 1e-4);
    EXPECT_EQ(screen->shownLevel(), 2);
}

// Follows the level-up show along its timeline: old level at first, label enlarged after 1.2 s,
// bars near full shortly after, everything settled at the end.
TEST_F(StatsScreenTest, AMergeThatRaisesTheStatLevelFillsEveryBarUpThenSettlesAndPopsTheLabel) {
    canvas->InitStatsScreen(ALL_STATS);
    canvas->SetUpStats(Ball("Pebble", 0.2f, 0.2f, 0.1f), 1, false);
    // Lets the first ball settle completely, so that the show starts from level 1 and from bars at
    // rest.
    RunFor(1.6f);
    canvas->SetUpStats(Ball("Stinger", 0.4f, 0.35f, 0.3f), 2, true);
    EXPECT_EQ(LevelText(), "LVL 1") << "the new level appears at the top of the pop";
    RunFor(1.2f);
    engine::Transform* label = screen->gameObject()->transform()->Find("LevelPill/LevelLabel");
    // At 1.2 s the label is in the middle of its pop, clearly above its normal scale of 1.
    EXPECT_GT(label->localScale().x, 1.1f);
    float highest = 0.f;
    // The peak is short, so 25 single frames are sampled and the highest value kept. Earnings only
    // goes from 0.1 to 0.3 here, so a reading above 0.9 has to come from the fill-to-full step.
    for (int i = 0; i < 25; ++i) {
        RunFor(1.f / 60);
        highest = std::max(highest, Fill(MergeStatEnum::Earnings));
    }
    EXPECT_GT(highest, 0.9f) << "the bars fill up before they settle";
    EXPECT_EQ(LevelText(), "LVL 2");
    EXPECT_EQ(TitleText(), "Stinger");
    // About 2.1 s after the merge the bars rest on the new ball's own values and the label is back
    // at normal size.
    RunFor(0.5f);
    EXPECT_NEAR(Fill(MergeStatEnum::Control), 0.4f, 1e-4);
    EXPECT_NEAR(Fill(MergeStatEnum::Earnings), 0.3f, 1e-4);
    EXPECT_NEAR(label->localScale().x, 1.f, 1e-3);
    // The last screen event must record that this refresh was a level-up.
    EXPECT_NE(Lines("screen").back().find("\"levelUp\":true"), std::string::npos);
}

TEST_F(StatsScreenTest, NoLevelUpShowAtStatLevelOneOrWhenTheStatLevelStaysTheSame) {
    struct Case {
        int before, after;
    };
    // The three cases are a merge that stays on level 1, a first ball with nothing shown before
    // it, and a merge that stays on level 2. The -1 stands for no earlier ball and skips the first
    // SetUpStats.
    for (const Case c : {Case{1, 1}, Case{-1, 1}, Case{2, 2}}) {
        SCOPED_TRACE("stat level " + std::to_string(c.before) + " -> " + std::to_string(c.after));
        // Rebuilding the bars on each pass starts every case from empty ones, since all three
        // share one canvas.
        canvas->InitStatsScreen(ALL_STATS);
        if (c.before > 0) canvas->SetUpStats(Ball("Before", 0.2f, 0.2f, 0.2f), c.before, false);
        RunFor(1.6f);
        canvas->SetUpStats(Ball("After", 0.6f, 0.5f, 0.4f), c.after, true);
        // Without the show the new level and title appear at once, unlike the level-up case, where
        // the old level stays until the pop.
        EXPECT_EQ(LevelText(), "LVL " + std::to_string(c.after));
        EXPECT_EQ(TitleText(), "After");
        float highest = 0.f;
        // 100 frames are about 1.67 s, long enough to cover the delay and the whole fill. Earnings
        // ends at 0.4, so a peak below 0.5 leaves no room for a fill to full.
        for (int i = 0; i < 100; ++i) {
            RunFor(1.f / 60);
            highest = std::max(highest, Fill(MergeStatEnum::Earnings));
        }
        EXPECT_LT(highest, 0.5f) << "straight to the new value, no fill-to-full";
        EXPECT_NEAR(Fill(MergeStatEnum::Control), 0.6f, 1e-4);
    }
}

TEST_F(StatsScreenTest, AStatWithoutABarIsReportedAndTheOtherBarsStillShow) {
    // Only Control gets a bar, while the ball below lists three stats, so ShootForce and Earnings
    // have nowhere to go.
    canvas->InitStatsScreen({MergeStatEnum::Control});
    // The fixture switches logging off, so errors have to be let through before stderr is
    // captured, or there would be no text to search.
    engine::Log::SetLevel(engine::LogLevel::Error);
    testing::internal::CaptureStderr();
    canvas->SetUpStats(Ball("Spiky", 0.7f, 0.6f, 0.5f), 3, false);
    const std::string err = testing::internal::GetCapturedStderr();
    // Logging goes off again before the checks, so a failing expectation does not leave the level
    // raised for later tests.
    engine::Log::SetLevel(engine::LogLevel::Off);
    EXPECT_NE(err.find("ShootForce"), std::string::npos) << err;
    EXPECT_NE(err.find("Earnings"), std::string::npos) << err;
    EXPECT_NE(err.find("no bar"), std::string::npos) << err;
    // The missing bars must not stop the refresh: Control still fills to its value after the usual
    // delay.
    RunFor(1.6f);
    EXPECT_NEAR(Fill(MergeStatEnum::Control), 0.7f, 1e-4);
    EXPECT_EQ(LevelText(), "LVL 3");
}

TEST(ShownLevelTest, TheCardNumbersTheBallAsTheBoardDoes) {
    // Ball level n is the ball the board labels n; before the first purchase the card shows ball 1.
    const int expected[][2] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {23, 23}};
    for (const auto& [ballLevel, shown] : expected)
        EXPECT_EQ(StatsScreen::ShownLevel(ballLevel), shown) << "ball level " << ballLevel;
}

}  // namespace
