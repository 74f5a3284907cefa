#pragma once
// The program around the engine: makes the runtime from the options, adds the engine's
// subsystems, loads the first scene and runs frames until the game ends.
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}
namespace tetherdash {
class AutoplayBot;
}

namespace tetherdash {

struct RunSummary {
    double gameSeconds = 0.0;
    uint64_t frames = 0;
    uint64_t physicsSteps = 0;
    std::string autoplay;  // the bot's line (levels won, shots, deaths); empty without --autoplay
};

class Game {
public:
    explicit Game(const Options& options);
    ~Game();
    // Runs to the end; returns the process exit code.
    int Run();
    const RunSummary& summary() const { return m_summary; }

private:
    void Start();
    int RunHeadless();
    int RunWindow();
    Options m_options;
    // The bot asked for was satisfied (its levels are won): the run ends.
    bool BotFinished() const;
    // The game scene is the active one and no screen wipe covers it.
    bool GameSceneShown() const;
    static constexpr int GAME_SCENE_INDEX = 1;
    std::unique_ptr<engine::Runtime> m_runtime;
    AutoplayBot* m_bot = nullptr;  // owned by the runtime
    RunSummary m_summary;
};

// The per-user folder for saves when --data-dir is not given.
std::string DefaultDataDir();

}  // namespace tetherdash
