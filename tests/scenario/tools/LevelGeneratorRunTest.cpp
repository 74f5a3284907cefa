// tetherdash --generate as a designer uses it: a seed and a difficulty give the same draft every
// time, the draft is a level the validator passes (racers included, for a race), a hand-edited draft is never overwritten
// without --force, and broken rules are refused naming the field.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/tools/ContentCopy.h"

namespace fs = std::filesystem;

namespace {

struct GeneratorTest : ToolFolderTest {
    void SetUp() override {
        ToolFolderTest::SetUp();
        CopyContent();
    }
    GameProcess Generate(const std::string& file, const std::string& more) {
        return RunGameProcess("--generate " + file + " --content " + (dir / "content").string() + " " + more);
    }
    fs::path Level(const std::string& name) { return dir / "content" / "levels" / "generated" / (name + ".json"); }
};

}  // namespace

TEST_F(GeneratorTest, ASeedAndDifficultyGiveOneDraftThatTheValidatorPasses) {
    const GameProcess made = Generate("levels/generated/Easy", "--difficulty 0.1 --seed 4");
    ASSERT_EQ(made.code, 0) << made.out;
    const std::string first = ReadWholeFile(Level("Easy"));
    ASSERT_EQ(Generate("levels/generated/Easy", "--difficulty 0.1 --seed 4").code, 0);
    EXPECT_EQ(ReadWholeFile(Level("Easy")), first);
    ASSERT_EQ(Generate("levels/generated/Hard", "--difficulty 0.95 --seed 4").code, 0);
    ASSERT_EQ(Generate("levels/generated/Race", "--difficulty 0.6 --seed 4 --kind race").code, 0);
    const nlohmann::json race = nlohmann::json::parse(ReadWholeFile(Level("Race")));
    EXPECT_TRUE(race["IsAILevel"].get<bool>());
    EXPECT_EQ(race["NumberOfAI"], 4);  // two to five racers, by difficulty
    EXPECT_EQ(race["LevelObjectConfigurations"].back()["LevelObject"], "levels/pieces/RaceFinish");
    EXPECT_NE(Generate("levels/generated/X", "--difficulty 0.6 --kind nosuchkind").code, 0);

    // Harder drafts are longer; each starts and ends as the rules say, with a checkpoint.
    const nlohmann::json easy = nlohmann::json::parse(first), hard = nlohmann::json::parse(ReadWholeFile(Level("Hard")));
    EXPECT_LT(easy["LevelObjectConfigurations"].size(), hard["LevelObjectConfigurations"].size());
    for (const auto* level : {&easy, &hard}) {
        const auto& pieces = (*level)["LevelObjectConfigurations"];
        EXPECT_EQ(pieces.front()["LevelObject"], "levels/pieces/Start");
        EXPECT_EQ(pieces.back()["LevelObject"], "levels/pieces/Finish");
        EXPECT_NE(level->dump().find("levels/pieces/Checkpoint"), std::string::npos);
        for (size_t i = 1; i < pieces.size(); ++i) EXPECT_NE(pieces[i], pieces[i - 1]) << "piece " << i;
        EXPECT_FALSE((*level)["GrabConfigs"].empty());
    }
    const GameProcess check = RunGameProcess("--validate levels/generated/Easy levels/generated/Hard levels/generated/Race --content " +
                                             (dir / "content").string());
    EXPECT_EQ(check.code, 0) << check.out;
}

TEST_F(GeneratorTest, AHandEditedDraftIsKeptUnlessForced) {
    ASSERT_EQ(Generate("levels/generated/Mine", "--difficulty 0.5").code, 0);
    std::ofstream(Level("Mine"), std::ios::app) << " ";
    const std::string edited = ReadWholeFile(Level("Mine"));
    const GameProcess refused = Generate("levels/generated/Mine", "--difficulty 0.5 --seed 9");
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.out.find("changed by hand"), std::string::npos) << refused.out;
    EXPECT_EQ(ReadWholeFile(Level("Mine")), edited);
    // A file the generator never wrote is a designer's too.
    std::ofstream(Level("Theirs")) << "{}";
    EXPECT_EQ(Generate("levels/generated/Theirs", "--difficulty 0.5").code, 1);
    EXPECT_EQ(Generate("levels/generated/Mine", "--difficulty 0.5 --seed 9 --force").code, 0);
    EXPECT_NE(ReadWholeFile(Level("Mine")), edited);
}

TEST_F(GeneratorTest, BadRulesAndPathsAreRefusedNamingWhatWasWrong) {
    const fs::path rules = dir / "content" / "config" / "levelgen" / "Rules.json";
    nlohmann::json r = nlohmann::json::parse(ReadWholeFile(rules));
    r["bands"][0]["count"] = {5, 2};
    std::ofstream(rules) << r.dump();
    const GameProcess bad = Generate("levels/generated/X", "--difficulty 0.1");
    EXPECT_NE(bad.code, 0);
    EXPECT_NE(bad.out.find("config/levelgen/Rules.json: bands[0].count: expected"), std::string::npos) << bad.out;
    EXPECT_NE(Generate("../outside", "--difficulty 0.1").code, 0);
    EXPECT_EQ(RunGameProcess("--generate levels/generated/X").code, 2);  // no difficulty
}
