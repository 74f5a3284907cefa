// --input-script: a good script plays through the run; a bad line stops it before it starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace {
int RunWithScript(const std::string& args, std::string& out) {
    // Output is appended, so the caller clears `out` between runs; otherwise text from an earlier
    // run could satisfy a later search.
    GameProcess r = RunGameProcess(args);
    out += r.out;
    return r.code;
}
}  // namespace

TEST(InputScriptRunTest, GoodScriptsRunAndBadLinesStopTheRunNamingTheLine) {
    const fs::path dir = fs::temp_directory_path() / ("td_input_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so the file is complete before the
    // game reads it. The last action, at 0.8, fits in the 1 s run.
    std::ofstream(dir / "good.txt")
        << "# aim and fire\n0.1 down 360 900\n0.3 move 300 700\n0.5 up\n0.8 tap 360 640\n";
    std::ofstream(dir / "bad.txt") << "0.1 down 360 900\n0.2 swipe 1 2\n";
    const std::string base =
        "--headless --max-seconds 1 --data-dir " + (dir / "data").string() + " --input-script ";

    std::string out;
    EXPECT_EQ(RunWithScript(base + (dir / "good.txt").string(), out), 0) << out;
    out.clear();
    EXPECT_EQ(RunWithScript(base + (dir / "bad.txt").string(), out), 1) << out;
    EXPECT_NE(out.find("bad.txt: line 2: "), std::string::npos) << out;
    out.clear();
    // This file was never written: the run must fail with code 1 and name it.
    EXPECT_EQ(RunWithScript(base + (dir / "missing.txt").string(), out), 1) << out;
    EXPECT_NE(out.find("missing.txt"), std::string::npos) << out;
    fs::remove_all(dir);
}
