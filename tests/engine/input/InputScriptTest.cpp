/*
 * Checks how touch scripts turn from text into timed entries, and what happens when the text or
 * the file is bad. Good text goes through Parse and is read back with entries(). Bad text and
 * unreadable paths must end in a ContentError whose message tells the user where to look. Load is
 * tried on real files in a temporary directory, which the test removes at its end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <cstdio>
#include <fstream>

#include "engine/data/ContentError.h"
#include "engine/input/InputScript.h"

using namespace engine;

TEST(InputScriptTest, ReadsEveryCommandWithCommentsAndBlankLines) {
    const InputScript s = InputScript::Parse(
        "# warm-up\n"
        "\n"
        "0.5 down 100 200   # aim\n"
        "0.75 move 120.5 260\n"
        "1 up\n"
        "2 tap 360 640\n");
    const auto& e = s.entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, InputScript::Kind::Down);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].position, Vec2(100, 200));
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].kind, InputScript::Kind::Move);
    EXPECT_EQ(e[1].position, Vec2(120.5f, 260));
    EXPECT_EQ(e[2].kind, InputScript::Kind::Up);
    EXPECT_EQ(e[3].kind, InputScript::Kind::Tap);
    EXPECT_EQ(e[3].line, 6);
}

TEST(InputScriptTest, RefusesBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* where;
        const char* what;
    };
    const Case cases[] = {
        {"abc down 1 1", "line 1", "a time"},
        {"-1 down 1 1", "line 1", "a time"},
        {"0 jump 1 1", "line 1", "down, move, up or tap"},
        {"0", "line 1", "a command"},
        {"0 down 1", "line 1", "X Y"},
        {"0 down 1 2 3", "line 1", "X Y"},
        {"0 down 1 2\n1 up now", "line 2", "nothing after"},
        {"0 down x 2", "line 1", "numbers"},
        {"0 down 721 2", "line 1", "inside the 720x1280"},
        {"0 tap 2 1281", "line 1", "inside the 720x1280"},
        {"1 down 1 1\n0.5 up", "line 2", "times in order"},
        {"0 move 1 1", "line 1", "no finger is down"},
        {"0 up", "line 1", "no finger is down"},
        {"0 down 1 1\n# note\n1 down 2 2", "line 3", "still down"},
        {"0 down 1 1\n1 tap 2 2", "line 2", "still down"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "touches.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("touches.txt: " + std::string(c.where) + ":"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
        }
    }
}

TEST(InputScriptTest, LoadsARegularFileAndRefusesEverythingElse) {
    const std::string dir = ::testing::TempDir() + "input_script_test_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/touches.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "0 tap 10 10\n";
    EXPECT_EQ(InputScript::Load(path).entries().size(), 1u);

    // None of these may block, read without end or pass as an empty script.
    const std::string fifo = dir + "/fifo";
    // Nothing ever opens the writing end, so a plain blocking open for reading would hang the test
    // here rather than fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = dir + "/large.txt";
    {
        // The inner scope closes the stream, so all bytes are on disk before the size is looked
        // at.
        std::ofstream out(large);
        const std::string line = "0 tap 10 10\n";
        // A line is 12 bytes and is written while n is still at or below the limit, so the file
        // ends 1 to 12 bytes above it.
        for (size_t n = 0; n <= InputScript::MAX_FILE_BYTES; n += line.size()) out << line;
    }
    const std::pair<std::string, const char*> refused[] = {
        {dir + "/missing.txt", "does not exist"},
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir, "is not a regular file"},
        {large, "is larger than the limit of 16 MiB"},
    };
    for (const auto& [file, why] : refused) {
        try {
            InputScript::Load(file);
            ADD_FAILURE() << file << " was read";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}
