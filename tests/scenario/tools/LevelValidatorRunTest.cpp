// tetherdash --validate as a designer runs it: over every shipped level list (each level built,
// chained, finished by the bot), and over broken content, where each fault is one failed row
// naming the file and what was wrong, and the run exits non-zero.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/scenario/GameProcess.h"
#include "tests/scenario/tools/ContentCopy.h"

namespace fs = std::filesystem;

namespace {

// Rows of the table that end in `result` ("ok" or "FAIL").
int RowsEndingIn(const std::string& out, const std::string& result) {
    std::istringstream in(out);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.rfind("levels/", 0) == 0 && line.size() >= result.size() &&
            line.compare(line.size() - result.size(), result.size(), result) == 0)
            ++n;
    return n;
}

using ValidatorTest = ToolFolderTest;

}  // namespace

TEST_F(ValidatorTest, EveryShippedLevelPassesWithARowEachAndAReport) {
    const GameProcess run = RunGameProcess("--validate --report " + (dir / "report").string());
    ASSERT_EQ(run.code, 0) << run.out;
    const nlohmann::json rows = nlohmann::json::parse(ReadWholeFile(dir / "report" / "validation.json"));
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(RowsEndingIn(run.out, "ok"), static_cast<int>(rows.size())) << run.out;
    for (const auto& row : rows) {
        EXPECT_TRUE(row["ok"].get<bool>()) << row.dump();
        EXPECT_GT(row["shots"].get<int>(), 0) << row.dump();
        EXPECT_GT(row["pieces"].get<int>(), 1) << row.dump();
    }
    EXPECT_GT(fs::file_size(dir / "report" / "difficulty.png"), 10000u);
}

TEST_F(ValidatorTest, BrokenLevelsAreFailedRowsNamingFileAndFault) {
    const fs::path content = CopyContent();
    nlohmann::json level = nlohmann::json::parse(ReadWholeFile(content / "levels" / "Level1.json"));
    // A piece that is not there; a piece pushed away from the one before it.
    nlohmann::json missing = level, gap = level;
    missing["LevelObjectConfigurations"][1]["LevelObject"] = "levels/pieces/NoSuchPiece";
    gap["LevelObjectConfigurations"][2]["Position"] = {0, 0, 6};
    std::ofstream(content / "levels" / "Missing.json") << missing.dump();
    std::ofstream(content / "levels" / "Gap.json") << gap.dump();
    // The list names a file that does not exist (a short list, so only one real level is played).
    nlohmann::json list = nlohmann::json::parse(ReadWholeFile(content / "config" / "levels" / "Default.json"));
    list["LevelDatas"] = nlohmann::json::array({{{"Level", "levels/Level1"}}, {{"Level", "levels/Gone"}}});
    std::ofstream(content / "config" / "levels" / "Default.json") << list.dump();

    const GameProcess listed = RunGameProcess("--validate --content " + content.string());
    EXPECT_EQ(listed.code, 1) << listed.out;
    EXPECT_NE(listed.out.find("config/levels/Default.json: LevelDatas[" + std::to_string(list["LevelDatas"].size() - 1) +
                              "].Level: no level file 'levels/Gone'"),
              std::string::npos)
        << listed.out;

    // The game itself leaves the missing entry out with one line and plays the rest.
    const GameProcess game = RunGameProcess("--headless --max-seconds 1 --content " + content.string() +
                                            " --data-dir " + (dir / "data").string());
    EXPECT_EQ(game.code, 0) << game.out;
    EXPECT_NE(game.out.find("'levels/Gone' is not a level file in the content folder; the entry is skipped"),
              std::string::npos)
        << game.out;

    const GameProcess files = RunGameProcess("--validate levels/Missing levels/Gap levels/Level1 --content " +
                                             content.string());
    EXPECT_EQ(files.code, 1) << files.out;
    EXPECT_EQ(RowsEndingIn(files.out, "FAIL"), 2) << files.out;
    EXPECT_EQ(RowsEndingIn(files.out, "ok"), 1) << files.out;
    EXPECT_NE(files.out.find("levels/pieces/NoSuchPiece"), std::string::npos) << files.out;
    EXPECT_NE(files.out.find("starts 6.00 units from the end of the piece before it"), std::string::npos) << files.out;
}

TEST_F(ValidatorTest, AFileOutsideTheContentFolderIsRefused) {
    std::ofstream(dir / "Level.json") << "{}";
    const GameProcess run = RunGameProcess("--validate " + (dir / "Level.json").string());
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.out.find("outside the content folder"), std::string::npos) << run.out;
}
