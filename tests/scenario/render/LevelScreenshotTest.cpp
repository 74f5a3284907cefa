// A shipped level as the player first sees it, drawn with SDL's offscreen driver: the track
// under the ball in the palette's ground colour and hook beams overhead in theirs, not just sky.
// Taken once the opening screen wipe has uncovered the level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <stb/stb_image.h>

namespace fs = std::filesystem;

TEST(LevelScreenshotTest, TheFirstLevelShowsGroundBelowAndHookBeamsAbove) {
    const fs::path dir = fs::temp_directory_path() / ("td_levelshot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "level.png";
    const std::string cmd =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy DISPLAY= " + std::string(TETHERDASH_BINARY) +
        " --window 180x320 --level-config levels/Level1 --screenshot " + png.string() +
        " --screenshot-at 1.5 --data-dir " + (dir / "data").string() + " > " + (dir / "out.txt").string() +
        " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) { return pixels + 3 * (y * w + x); };
    // The ground of the first palette is green; the beams are pink.
    const unsigned char* ground = at(w / 2, h - 8);
    EXPECT_GT(ground[1], ground[0] + 30);
    EXPECT_GT(ground[1], ground[2] + 30);
    int beamPixels = 0;
    std::set<int> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = at(x, y);
            if (y < h / 2 && p[0] > p[1] + 60 && p[0] > 180) ++beamPixels;
            colours.insert((p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32);
        }
    stbi_image_free(pixels);
    EXPECT_GT(beamPixels, w * h / 50);
    EXPECT_GE(colours.size(), 8u);
    fs::remove_all(dir);
}
