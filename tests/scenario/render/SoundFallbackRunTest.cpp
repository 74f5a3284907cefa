// A window run on a machine where no sound device opens: the game plays on silently and says so
// in one line of its own; the sound back end's own complaints never reach the player's terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

TEST(SoundFallbackRunTest, ANoSoundStartPrintsOneLineOfItsOwn) {
    const fs::path dir = fs::temp_directory_path() / ("td_nosound_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // ALSA with an empty configuration knows no "default" device, whatever the machine has, and
    // prints its errors on the way: the noisiest way a device can fail to open.
    std::ofstream(dir / "alsa.conf").close();
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" +
                            (dir / "alsa.conf").string() + " DISPLAY= " + std::string(TETHERDASH_BINARY) +
                            " --window 180x320 --max-seconds 0.1 --data-dir " + (dir / "data").string() +
                            " > /dev/null 2> " + (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadWholeFile(dir / "err.txt");
    const std::string err = ReadWholeFile(dir / "err.txt");
    EXPECT_EQ(LinesWith(err, "sound").size(), 1u) << err;
    EXPECT_EQ(LinesWith(err, "[warning] no sound").size(), 1u) << err;
    // Only the game's own tagged lines: nothing the sound library wrote itself.
    for (const std::string& line : LinesWith(err, ""))
        EXPECT_EQ(line.rfind('[', 0), 0u) << "not a line of the game's: " << line;
    fs::remove_all(dir);
}
