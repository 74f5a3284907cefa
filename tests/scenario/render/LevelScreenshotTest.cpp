// A shipped level as the player first sees it, drawn with SDL's offscreen driver: the track
// in the palette's ground colour across the picture and hook beams above it in theirs, not just sky.
// Taken at --screenshot's default moment: the first frame on which the game scene is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <stb/stb_image.h>

namespace fs = std::filesystem;

TEST(LevelScreenshotTest, TheFirstLevelShowsTheGroundAndHookBeamsAboveIt) {
    const fs::path dir = fs::temp_directory_path() / ("td_levelshot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "level.png";
    const std::string cmd =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy DISPLAY= " + std::string(TETHERDASH_BINARY) +
        " --window 180x320 --level-config levels/Level1 --screenshot " + png.string() + " --data-dir " +
        (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) { return pixels + 3 * (y * w + x); };
    // Seen from the side: the first palette's green ground runs across the picture and the pink
    // beams hang above it.
    int groundPixels = 0, beamPixels = 0;
    double groundY = 0.0, beamY = 0.0;
    std::set<int> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = at(x, y);
            if (p[1] > p[0] + 30 && p[1] > p[2] + 30) ++groundPixels, groundY += y;
            if (p[0] > p[1] + 60 && p[0] > 180 && p[2] > p[1] && p[0] > p[2])
                ++beamPixels, beamY += y;  // pink: neither the orange Play nor the violet void
            colours.insert((p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32);
        }
    stbi_image_free(pixels);
    EXPECT_GT(groundPixels, w * h / 50);
    EXPECT_GT(beamPixels, w * h / 200);
    EXPECT_LT(beamY / std::max(beamPixels, 1), groundY / std::max(groundPixels, 1));
    EXPECT_GE(colours.size(), 8u);
    fs::remove_all(dir);
}
