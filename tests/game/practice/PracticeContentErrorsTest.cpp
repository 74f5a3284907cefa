// Broken practice content stops with one line naming the file, the field and what was expected:
// a practice level without goal targets, and prize wheels that cannot be dressed or go round.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/ContentError.h"
#include "engine/data/Template.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "tests/game/practice/PracticeFixture.h"

namespace {

struct PracticeContentErrorsTest : PracticeTest {
    // The message of the content error building `level` raises, or "" when it builds.
    std::string BuildError(HCLevelConfig& level) {
        // Building needs the game config, which is loaded from the shipped content and not made up
        // here.
        auto config = rt.assets().Load<GameConfig>("config/GameConfig");
        try {
            level.BuildLevel(*config);
        } catch (const engine::ContentError& e) {
            // Only content errors are turned into text. Any other exception leaves the helper and
            // fails the test.
            return e.what();
        }
        return "";
    }
    // Instantiates a wheel with the given fields and returns the error text, or an empty string
    // when it builds. The fields are pasted into the component as they are, so they must be valid
    // JSON members without a trailing comma.
    std::string WheelError(const std::string& fields) {
        const std::string json = R"({"name": "Wheel", "components": [{"type": "SpinWheel", )" + fields + "}]}";
        try {
            engine::Instantiate(engine::Template("test/wheel.json", nlohmann::json::parse(json)));
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(PracticeContentErrorsTest, APracticeLevelWithoutItsGoalTargetsIsRefused) {
    // A race level is turned into a practice level in memory. Its pieces hold no goal targets, so
    // asking for 2 finds 0.
    auto race = rt.assets().Load<HCLevelConfig>("levels/Level1");
    race->IsPracticeLevel = true;
    race->NumberOfInteractionInLevel = 2;
    EXPECT_EQ(BuildError(*race),
              "levels/Level1.json: /LevelObjectConfigurations: expected pieces holding at least 2 goal targets, "
              "found 0");
    // Zero goals needs a rule of its own: 0 asked for and 0 found would agree, so the target count
    // alone could not refuse it.
    race->NumberOfInteractionInLevel = 0;
    EXPECT_EQ(BuildError(*race),
              "levels/Level1.json: /NumberOfInteractionInLevel: expected at least 1 goal on a practice level, not 0");
    // A shipped practice level builds without an error, which shows that the check does not refuse
    // every practice level.
    auto practice = rt.assets().Load<HCLevelConfig>("levels/practice/Practice1");
    EXPECT_EQ(BuildError(*practice), "");
}

TEST_F(PracticeContentErrorsTest, APrizeWheelMustHaveConesDressedAndGoingRoundOnce) {
    // Each row breaks one rule and keeps the fields before it valid. Two cones at 90 degrees cover
    // only 180 of the 360, while two at 180 go round exactly once.
    const std::pair<const char*, const char*> cases[] = {
        {R"("m_ConesToSpawnCount": 0)", "m_ConesToSpawnCount: at least one cone"},
        {R"("m_ConesToSpawnCount": 2, "m_AngularDisplacement": 180, "m_CoinValuesToPick": [5],
           "m_ColorsToPick": ["#ff0000", "#00ff00"])",
         "m_CoinValuesToPick: a coin value for each of the 2 cones"},
        {R"("m_ConesToSpawnCount": 2, "m_AngularDisplacement": 180, "m_CoinValuesToPick": [5, 10],
           "m_ColorsToPick": ["#ff0000"])",
         "m_ColorsToPick: a colour for each of the 2 cones"},
        {R"("m_ConesToSpawnCount": 2, "m_AngularDisplacement": 90, "m_CoinValuesToPick": [5, 10],
           "m_ColorsToPick": ["#ff0000", "#00ff00"])",
         "m_AngularDisplacement: cones that go round the wheel once"},
        {R"("m_ConesToSpawnCount": 2, "m_AngularDisplacement": 180, "m_CoinValuesToPick": [5, -1],
           "m_ColorsToPick": ["#ff0000", "#00ff00"])",
         "m_CoinValuesToPick: coin values of 0 or more"},
    };
    for (const auto& [fields, expected] : cases) {
        const std::string error = WheelError(fields);
        // The error has to name the template and the field with its expectation, all on a single
        // line.
        EXPECT_NE(error.find("test/wheel.json"), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // The same two cones with every field right build cleanly, so the refusals above come from the
    // broken field and not from the test template.
    EXPECT_EQ(WheelError(R"("m_ConesToSpawnCount": 2, "m_AngularDisplacement": 180, "m_CoinValuesToPick": [5, 10],
                            "m_ColorsToPick": ["#ff0000", "#00ff00"])"),
              "");
}

}  // namespace
