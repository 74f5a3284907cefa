// The end-of-level score card on the game's own template: rows come one every 0.1 s in the order
// given, each with its title, value, optional sub-value, coins and the element's icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/race/Scoreboard.h"
#include "game/race/ScoreboardUI.h"

namespace {
// Builds the score card from its template in a bare runtime and steps frames by hand to watch the
// rows come in. The rows go to BuildScoreboardAndShow in one call; the first is there on return
// and the rest need RunFor to move game time on. The tests then read the row widgets back and, for
// the full card, the event log, which SetUp captures in memory before the board exists.
struct ScoreboardTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Off);
        rt.events().CaptureInMemory(true);
        board = engine::Instantiate(*rt.assets().LoadTemplate("templates/ui/Scoreboard"))
                    ->GetComponent<Scoreboard>();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t->text(); }
    void RunFor(float seconds) {
        // The end is pulled in by a microsecond so that rounding in the summed frame times does
        // not cost an extra frame: 0.1 s is meant to be 6 frames, not 7.
        const double end = rt.time().time + seconds - 1e-6;
        while (rt.time().time < end) rt.Frame(1.f / 60);
    }
    engine::Runtime rt;
    Scoreboard* board = nullptr;
};
}  // namespace

TEST_F(ScoreboardTest, RowsArriveOneEveryTenthOfASecondWithTheirWordsAndIcons) {
    auto* canvas = board->GetComponent<engine::Canvas>();
    EXPECT_FALSE(canvas->enabled()) << "hidden until shown";
    using E = Scoreboard::Element;
    const std::vector<Scoreboard::Config> rows = {
        {E::Coin, "COINS", "x12", 60, ""},
        {E::Goal, "OBJECTIVES", "x2", 100, ""},
        {E::Ball, "BALL LEVEL", "LVL 3", 48, "+30%"},
        {E::Rocket, "SPACE VISIT", "x4", 20, ""},
    };
    board->BuildScoreboardAndShow(rows);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(board->Rows().size(), 1u) << "the first row at once";
    // Rows are due at 0, 0.1, 0.2 and 0.3 s, so each check falls midway between two arrivals: two
    // rows at 0.15 s, three at 0.25 s, four at 0.35 s.
    RunFor(0.15f);
    EXPECT_EQ(board->Rows().size(), 2u);
    RunFor(0.1f);
    EXPECT_EQ(board->Rows().size(), 3u);
    RunFor(0.1f);
    ASSERT_EQ(board->Rows().size(), 4u);
    RunFor(0.5f);
    // Half a second more adds no fifth row. This is an ASSERT because the loop below indexes
    // Rows() up to the fourth entry.
    ASSERT_EQ(board->Rows().size(), 4u);

    const char* sprites[] = {"ui/sprites/coin.png", "ui/sprites/goal.png", "ui/sprites/ball.png",
                             "ui/sprites/rocket.png"};
    const char* currency[] = {"+60", "+100", "+48", "+20"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].Title);
        ScoreboardUI* row = board->Rows()[i].Get();
        EXPECT_EQ(TextOf(row->TitleTM), rows[i].Title);
        EXPECT_EQ(TextOf(row->ValueTM), rows[i].Value);
        EXPECT_EQ(TextOf(row->SubValueTM), rows[i].SubValue);
        EXPECT_EQ(TextOf(row->CurrencyValueTM), currency[i]);
        EXPECT_EQ(row->SpriteImage->sprite(), engine::SpriteCache::Load(sprites[i]));
        EXPECT_EQ(row->gameObject()->transform()->parent(), board->ContentParent.Get());
    }
    // Every row is also written to the event log, in order.
    std::vector<std::string> logged;
    for (const std::string& l : rt.events().captured())
        if (l.find(R"("kind":"scoreboard")") != std::string::npos) logged.push_back(l);
    ASSERT_EQ(logged.size(), 4u);
    // The log keeps the currency as the bare number 48, while the row's text shows it as +48.
    EXPECT_NE(logged[2].find(R"("title":"BALL LEVEL","value":"LVL 3","sub":"+30%","currency":48)"),
              std::string::npos)
        << logged[2];
}

TEST_F(ScoreboardTest, ElementsWithoutAnIconOfTheirOwnShowTheCoin) {
    EXPECT_EQ(board->ElementToSprite(Scoreboard::Element::Goal), "ui/sprites/goal.png");
    // The cast sends a raw 7 into the lookup, which must fall back to the coin's path.
    EXPECT_EQ(board->ElementToSprite(static_cast<Scoreboard::Element>(7)), "ui/sprites/coin.png");
    // An empty list still turns the canvas on.
    board->BuildScoreboardAndShow({});
    RunFor(0.2f);
    EXPECT_TRUE(board->Rows().empty());
    EXPECT_TRUE(board->GetComponent<engine::Canvas>()->enabled());
}
