// A window run as a player starts it, drawn with SDL's offscreen driver: --screenshot writes the
// frame at the asked game time and exits.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <stb/stb_image.h>

namespace fs = std::filesystem;

TEST(ScreenshotRunTest, WritesAPngOfTheWindowSizeThatIsNotBlack) {
    const fs::path dir = fs::temp_directory_path() / ("td_shot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "shot.png";
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy DISPLAY= " + std::string(TETHERDASH_BINARY) +
                            " --window 360x640 --screenshot " + png.string() + " --screenshot-at 0.5 --data-dir " +
                            (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 640);
    long sum = 0;
    for (int i = 0; i < w * h * 3; ++i) sum += pixels[i];
    stbi_image_free(pixels);
    EXPECT_GT(sum / (w * h * 3), 40);  // the sky, not an empty black frame
    fs::remove_all(dir);
}

TEST(ScreenshotRunTest, AScreenshotNeedsAWindow) {
    const std::string cmd = std::string(TETHERDASH_BINARY) + " --headless --screenshot x.png > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
