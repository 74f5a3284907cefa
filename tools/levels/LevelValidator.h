#pragma once
// tetherdash --validate: builds each level headless and checks it the way a designer would before
// shipping it. The pieces chain end to end and every reference resolves (built in this process);
// the bot finishes it within MAX_BOT_ATTEMPTS attempts and the computer racers cross its finish
// (played in a child run of this program, several at once). Prints one row per level and says
// why a level failed under its row.
#include <string>
#include <vector>

#include "tools/levels/LevelFacts.h"

namespace tetherdash {

struct ValidateOptions {
    std::vector<std::string> levels;  // content paths; empty: every level of the shipped lists
    std::string contentDir;           // empty: the built-in content folder
    std::string reportDir;            // when set: validation.json and difficulty.png go there
    std::string program;              // this program, for the child runs
    int jobs = 0;                     // child runs at once; 0: one per core
    uint64_t seed = 1;
};

// One level's row.
struct ValidationRow {
    LevelFacts facts;
    bool played = false;
    double botSeconds = 0.0;  // game seconds the bot took, over its attempts
    int shots = 0;
    int deaths = 0;
    int attempts = 0;
    int racersFinished = 0;
    std::vector<std::string> failures;  // the facts' faults and what the run found
    bool ok() const { return failures.empty(); }
};

class LevelValidator {
public:
    static constexpr int MAX_BOT_ATTEMPTS = 3;
    // Game seconds a child run may take, and wall seconds before it is killed.
    static constexpr double MAX_GAME_SECONDS = 400.0;
    static constexpr double MAX_WALL_SECONDS = 240.0;
    // The racers' run: the player fires once to start the race and then waits this long, so
    // every computer ball has the track to itself; the run ends RACERS_GAME_SECONDS in.
    static constexpr double RACERS_WAIT_SECONDS = 100.0;
    static constexpr double RACERS_GAME_SECONDS = 110.0;

    explicit LevelValidator(ValidateOptions options) : m_options(std::move(options)) {}
    // Checks every level, prints the table to stdout; returns the process exit code (0: all pass).
    int Run();
    const std::vector<ValidationRow>& rows() const { return m_rows; }

    // Reads the bot's run into the row (its line for the finished level).
    static void ReadRun(const std::string& stdoutText, int exitCode, ValidationRow& row);
    // Reads the racers' run into the row: which racers of the first race crossed the finish.
    static void ReadRacers(const std::string& eventsText, ValidationRow& row);
    static std::string FormatRow(const ValidationRow& row);
    static std::string Header();

private:
    void Inspect();
    void Play();
    void WriteReport() const;

    ValidateOptions m_options;
    std::vector<ValidationRow> m_rows;
};

}  // namespace tetherdash
