// tetherdash: the game, in a window or headless (see --help).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/QuitSignal.h"
#include "app/LevelTools.h"
#include "engine/core/Log.h"

// Exit codes: 2 for a refused command line, 1 for an exception, otherwise 0 for help or whatever
// the tool or game returns.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const tetherdash::ParseResult parsed = tetherdash::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "tetherdash: %s\n%s\n", parsed.error.c_str(), tetherdash::UsageText());
        return 2;
    }
    if (parsed.options->help) {
        std::printf("%s\n\n%s\n", tetherdash::UsageText(), tetherdash::HelpText());
        return 0;
    }
    // Installed before the game is built, so a signal that arrives during start-up is remembered
    // and ends the frame loop at its first check.
    tetherdash::QuitSignal::Install();
    try {
        // The level tools run in place of the game, so no Game is made for them.
        if (parsed.options->validate || !parsed.options->previewDir.empty() || !parsed.options->generateFile.empty())
            return tetherdash::RunLevelTools(*parsed.options);
        tetherdash::Game game(*parsed.options);
        const int code = game.Run();
        // Run fills the summary just before it returns, so it is read only afterwards.
        const auto& s = game.summary();
        if (!s.autoplay.empty()) std::printf("%s\n", s.autoplay.c_str());
        std::printf("tetherdash: %.3f game seconds, %llu frames, %llu physics steps\n", s.gameSeconds,
                    static_cast<unsigned long long>(s.frames), static_cast<unsigned long long>(s.physicsSteps));
        return code;
    } catch (const std::exception& e) {
        // Start-up errors such as an event log that cannot be opened arrive here, and no summary
        // line is printed.
        std::fprintf(stderr, "tetherdash: %s\n", e.what());
        return 1;
    }
}
