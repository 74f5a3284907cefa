#pragma once
// The runner's command line: parsed into Options, or refused with a usage line (exit code 2).
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tetherdash {

struct Options {
    bool headless = false;
    std::string contentDir;     // empty: the installed content
    std::string dataDir;        // empty: the per-user data folder
    uint64_t seed = 1;
    int fps = 60;               // simulated frame rate of headless runs
    double maxSeconds = -1.0;   // game seconds; < 0: until the game quits
    std::string eventsFile;
    int windowWidth = 720;      // pixels
    int windowHeight = 1280;
    // The interface's safe-area insets in pixels (top, right, bottom, left), in place of the
    // platform's (a desktop has none); unset: the platform's.
    std::optional<std::array<int, 4>> safeArea;
    std::string screenshotFile; // render the frame at screenshotAt to this PNG, then exit
    double screenshotAt = -1.0;  // game seconds; below 0: the first frame showing the game scene
    std::string inputScript;    // scripted touches (engine/input/InputScript.h)
    std::string levelConfig;    // a level description to play at once instead of the saved level
    // Experiment arms forced for the run (--treatment ABTest2=T1): experiment name, treatment.
    std::vector<std::pair<std::string, std::string>> treatments;
    bool autoplay = false;      // the bot plays through the touch path
    int levels = 0;             // with autoplay: win this many levels, then stop (0: no limit)
    bool skipRockets = false;   // with autoplay: never ride a rocket to space
    double autoplayWait = 0.0;  // with autoplay: game seconds it hangs after each level's first shot
    bool help = false;
    bool validate = false;               // check levels instead of playing (tools/levels/LevelValidator.h)
    std::vector<std::string> validateFiles;  // empty: every level of the shipped lists
    std::string reportDir;               // with --validate: validation.json and difficulty.png
    std::string previewDir;              // draw every level from the side into this folder, then exit
    std::string generateFile;            // write a draft level here (tools/levels/LevelGenerator.h), then exit
    double difficulty = -1.0;            // with --generate: 0..1
    std::string kind = "solo";           // with --generate: a kind of the generator's rules
    bool force = false;                  // with --generate: overwrite a file edited by hand
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();
// Every option with its meaning (--help).
const char* HelpText();

}  // namespace tetherdash
