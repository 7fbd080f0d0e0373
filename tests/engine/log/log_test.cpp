/*
 * Checks that a live LogCapture records lines with their levels, and that Log::OpenFile sends
 * later lines to a file on disk.
 */
#include "engine/log/log_capture.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {

TEST(Log, CaptureSeesExactLinesWithTheirLevelsOnlyWhileAlive) {
    Log::Info("before");
    LogCapture capture;
    Log::Info("Load error {}", 3);
    Log::Error("Not fount sprite X");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Load error 3"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Not fount sprite X"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Not fount sprite X"));
    EXPECT_FALSE(capture.Contains("before"));
    EXPECT_FALSE(capture.Contains("Load error"));  // whole lines only
    EXPECT_TRUE(capture.ContainsPrefix("Load error"));
    EXPECT_FALSE(capture.ContainsPrefix("error"));
    EXPECT_EQ(capture.Texts().size(), 2u);
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, FileReceivesLines) {
    lumora::test::TempDir dir;
    // Nothing in this test makes the "state" folder, so OpenFile has to cope with a parent folder
    // that is missing.
    auto path = dir.Path() / "state" / "lumora.log";
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Warning("disk is slow");
    // The log is not closed before it is read back, so the warning must have reached the file when
    // its call returns.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("warning disk is slow"), std::string::npos);
}

}  // namespace engine
