#pragma once
// The level tools' tests: a temporary folder per test with, on request, a copy of the shipped
// content to break.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/scenario/GameProcess.h"

struct ToolFolderTest : ::testing::Test {
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              (std::string("td_tools_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path CopyContent() {
        const std::filesystem::path content = dir / "content";
        std::filesystem::copy(TETHERDASH_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        return content;
    }
    std::filesystem::path dir;
};
