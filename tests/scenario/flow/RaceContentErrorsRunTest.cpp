// Broken races and bonus finishes are refused when the level is built, with one line naming the
// file, the field and what was expected: more racers than spawn points, racers without flags, a
// bonus piece without its launch trigger, a platform row without multipliers.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/data/ContentError.h"
#include "engine/data/Template.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/race/RaceManager.h"
#include "tests/scenario/flow/FlowRun.h"

namespace {

// Makes a new two-racer level on each call, lets `shape` spoil it, then builds it. Returns the
// ContentError's text, or an empty string when the build succeeds; other exceptions escape to the
// test. Since each call starts over, one case's changes to the level never reach the next.
std::string BuildError(FlowRun& run, const std::function<void(HCLevelConfig&)>& shape) {
    auto level = std::make_shared<HCLevelConfig>();
    engine::Assets& assets = run.rt->assets();
    // Registered under a path because the errors are expected to name the level's file, as the
    // racer count case checks.
    assets.Put("levels/race/Broken.json", level);
    level->IsAILevel = true;
    level->AITemplate = assets.LoadTemplate("templates/ai/AIBall");
    level->NumberOfAI = 2;
    // The finish must stay last: the bonus cases swap their piece in through back().
    for (const char* piece : {"levels/pieces/Start", "levels/pieces/RaceFinish"}) {
        HCLevelConfig::Configuration c;
        c.LevelObject = assets.LoadTemplate(piece);
        level->LevelObjectConfigurations.push_back(c);
    }
    // Runs after the defaults are filled in, so it can override any of them.
    shape(*level);
    try {
        level->BuildLevel(*assets.Load<GameConfig>("config/GameConfig"));
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "";
}

// The shipped bonus piece with `edit` applied, as a new template.
std::shared_ptr<engine::Template> BonusPiece(FlowRun& run, const std::function<void(nlohmann::json&)>& edit) {
    // Parsed from disk on each call, so an edit changes neither the shipped file nor the tree
    // another case works on.
    nlohmann::json tree = nlohmann::json::parse(
        std::ifstream(std::string(run.rt->options().contentDir) + "/levels/race/pieces/RaceBonus.json"));
    edit(tree);
    // The path given here is the file name the errors are expected to show, which is why it
    // differs from the shipped piece's.
    auto t = std::make_shared<engine::Template>("levels/race/pieces/BrokenBonus.json", tree);
    run.rt->assets().Put("levels/race/pieces/BrokenBonus.json", t);
    return t;
}

}  // namespace

TEST_F(FlowDataDirTest, BrokenRacesAndBonusPiecesAreRefusedNamingFileAndField) {
    FlowRun run(dir);
    // The control case: without it, the errors below could come from the test level itself and not
    // from what each case breaks.
    EXPECT_EQ(BuildError(run, [](HCLevelConfig&) {}), "") << "the unbroken level builds";

    const std::string tooMany = BuildError(run, [](HCLevelConfig& l) { l.NumberOfAI = 6; });
    EXPECT_NE(tooMany.find("levels/race/Broken.json: /NumberOfAI"), std::string::npos) << tooMany;
    EXPECT_NE(tooMany.find("spawn point"), std::string::npos) << tooMany;

    RaceManager* race = Vexlo::Tech::BaseGameManager::Instance()->GetManager<RaceManager>();
    // The flags belong to the scene's RaceManager, which outlives each build, unlike the level.
    // They are put back after this case, or the blank one would still be there for the bonus cases
    // below.
    const std::vector<std::string> flags = race->m_AIFlags;
    race->m_AIFlags.push_back("");
    const std::string noFlag = BuildError(run, [](HCLevelConfig&) {});
    EXPECT_NE(noFlag.find("m_AIFlags"), std::string::npos) << noFlag;
    race->m_AIFlags = flags;

    // Puts the broken piece in place of the race finish, leaving the start piece and the two
    // racers as they were.
    const auto withPiece = [&](std::shared_ptr<engine::Template> piece) {
        return BuildError(
            run, [piece](HCLevelConfig& l) { l.LevelObjectConfigurations.back().LevelObject = piece; });
    };
    const std::string noLaunch = withPiece(BonusPiece(run, [](nlohmann::json& t) {
        auto& kids = t["children"];
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i]["name"] == "BonusLaunch") kids.erase(kids.begin() + static_cast<long>(i));
    }));
    EXPECT_NE(noLaunch.find("BrokenBonus.json: /children/BonusLaunch: expected a bonus launch trigger"),
              std::string::npos)
        << noLaunch;
    // The platforms stay in the row with a multiplier of 0. The expected error still asks for at
    // least one platform, so one without a multiplier must not count.
    const std::string noMultipliers = withPiece(BonusPiece(run, [](nlohmann::json& t) {
        for (auto& kid : t["children"])
            if (kid["name"] == "BonusRow")
                for (auto& platform : kid["children"])
                    for (auto& c : platform["components"])
                        if (c["type"] == "BonusPlatform") c["Multiplier"] = 0;
    }));
    EXPECT_NE(noMultipliers.find("BonusRandomiser/m_Platforms: expected at least one bonus platform"),
              std::string::npos)
        << noMultipliers;
}
