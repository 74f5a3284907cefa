// tetherdash --preview: a side view of every shipped level (track from left to right, labelled)
// and an index page of them, drawn with SDL's offscreen driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <stb/stb_image.h>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

TEST(LevelPreviewShotTest, EveryShippedLevelIsDrawnFromTheSideAndListedInTheIndex) {
    const fs::path dir = fs::temp_directory_path() / ("td_preview_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const GameProcess run = RunGameProcess("--preview " + dir.string());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string html = ReadWholeFile(dir / "index.html");
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const std::string name = entry.path().filename().string();
        EXPECT_NE(html.find("src=\"" + name + "\""), std::string::npos) << name;
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(entry.path().string().c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << name;
        EXPECT_EQ(w, 1600);
        EXPECT_EQ(h, 400);
        // The track runs across the picture: away from the sky's blue in the left, middle and
        // right thirds of the picture.
        int thirds[3] = {0, 0, 0};
        for (int y = 50; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = px + 3 * (y * w + x);
                if (p[2] < p[0] + 10 || p[2] < 150) ++thirds[x * 3 / w];
            }
        stbi_image_free(px);
        for (int t = 0; t < 3; ++t) EXPECT_GT(thirds[t], 500) << name << " third " << t;
    }
    EXPECT_GE(pictures, 6);
    fs::remove_all(dir);
}
