/*
 * Starts the built program as a child process and judges it by its exit code, its merged output
 * and the files it leaves behind. The option tests need no folders, while the runs that reach a
 * scene get a data home and XDG folders inside a temporary directory, so they start without saved
 * state from elsewhere. The frame count makes such a run end by itself, which RunProgram depends
 * on because it blocks until the output closes.
 */
#include "tests/e2e/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lumora::test::RunProgram;
using Result = lumora::test::ProgramResult;

// A file that can't be opened gives an empty string, so a missing log shows up as a failed search
// for its first expected line.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgramTest, VersionPrintsTheVersion) {
    Result result = RunProgram({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.output.starts_with("lumora ")) << result.output;
}

TEST(ProgramTest, HelpListsTheOptions) {
    Result result = RunProgram({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* option : {"Usage:", "--headless", "--frames", "--seed", "--data-dir",
                               "--data-home", "--windowed", "--fullscreen"}) {
        EXPECT_NE(result.output.find(option), std::string::npos) << option;
    }
}

class ProgramBadOptions : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ProgramBadOptions, PrintTheUsageAndExitWithTwo) {
    Result result = RunProgram(GetParam());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("Usage:"), std::string::npos) << result.output;
}

// In order: an unknown option, a value that is no number, an option whose value is missing, two
// options that contradict each other, and a data folder that does not exist.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramBadOptions,
                         ::testing::Values(std::vector<std::string>{"--bogus"},
                                           std::vector<std::string>{"--frames", "many"},
                                           std::vector<std::string>{"--headless", "--frames"},
                                           std::vector<std::string>{"--windowed", "--fullscreen"},
                                           std::vector<std::string>{"--data-dir",
                                                                    "/nonexistent/lumora-data"}));

TEST(ProgramTest, AHeadlessRunReachesTheHomeSceneAndKeepsTheStore) {
    lumora::test::TempDir temp;
    std::filesystem::path home = temp.Path() / "home";
    std::filesystem::path state = temp.Path() / "state";
    Result result =
        RunProgram({"--headless", "--frames", "90", "--seed", "7", "--data-home", home.string()},
                   {"XDG_STATE_HOME=" + state.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;

    std::string log = ReadFile(state / "lumora" / "lumora.log");
    // Each search starts where the previous line was found, so the four messages must appear in
    // this order and not merely somewhere in the log.
    std::size_t at = 0;
    for (const char* line : {"State LoadFileLocal", "State LoadData", "State InitSceneFinished",
                             "CHomeSceneController made"}) {
        std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << log;
        at = found;
    }
    // Together with the ordered lines above, this shows that the start-up went through the local
    // load and not the server one.
    EXPECT_EQ(log.find("State LoadFileFromServer"), std::string::npos);
    EXPECT_EQ(log.find(" error "), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(home / "prefs.db"));
}

// The tests' environment names SDL's offscreen driver, so the window opens without a display.
TEST(ProgramTest, AWindowedRunReachesTheHomeSceneToo) {
    lumora::test::TempDir temp;
    // On the real clock the start-up batch takes about a second; leave it room on a busy machine.
    Result result = RunProgram(
        {"--windowed", "--frames", "150", "--data-home", (temp.Path() / "home").string()},
        {"XDG_STATE_HOME=" + (temp.Path() / "state").string(),
         "XDG_CONFIG_HOME=" + (temp.Path() / "config").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Looks in the captured output and not in the log file, so the message must reach the
    // program's stdout or stderr as well.
    EXPECT_NE(result.output.find("CHomeSceneController made"), std::string::npos) << result.output;
}

}  // namespace
