/*
 * Runs the program with a screenshot path and checks the picture it saves, or the exit code and
 * message when it can't save one. The fixture's Run adds the data home to the arguments and passes
 * them to the local RunProgram, which points the XDG folders at the same temporary directory. A
 * good capture is read back with the engine's own PNG loader, so these tests rely on that loader
 * too. Exit code 1 stands for a picture that could not be written, 2 for arguments that make no
 * sense together.
 */
#include "engine/render/texture.h"
#include "tests/e2e/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Result = lumora::test::ProgramResult;

// The real program with `args`, its settings, log and progress kept in `home`.
Result RunProgram(const std::vector<std::string>& args, const std::filesystem::path& home) {
    return lumora::test::RunProgram(
        args, {"XDG_STATE_HOME=" + home.string(), "XDG_CONFIG_HOME=" + home.string()});
}

class ScreenshotTest : public ::testing::Test {
protected:
    lumora::test::TempDir temp;
    // Initialised from temp, so it must stay declared after it: members are built in declaration
    // order.
    std::filesystem::path png = temp.Path() / "f.png";

    Result Run(std::vector<std::string> args) {
        // The arguments come in by value, so a test's own list is not changed by this.
        args.insert(args.end(), {"--data-home", temp.Path().string()});
        return RunProgram(args, temp.Path());
    }
};

TEST_F(ScreenshotTest, AHeadlessRunRendersTheLayoutOffscreen) {
    Result result = Run({"--headless", "--screenshot", png.string(), "--frames", "30"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::shared_ptr<engine::Texture> frame = engine::Texture::LoadPng(png);
    // Stops here when the picture is missing or unreadable, since the lines below dereference it.
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), 1080);
    ASSERT_EQ(frame->Height(), 1920);
    // The home scene has no pictures of its own yet, so the frame is the camera's backdrop: drawn
    // over every pixel (opaque black), where a surface nobody drew on would be clear.
    int other = 0;
    // Counts the differing pixels and checks once at the end: the frame has 1080 x 1920 =
    // 2,073,600 of them, and a check on each could print that many failures.
    for (int y = 0; y < frame->Height(); ++y) {
        for (int x = 0; x < frame->Width(); ++x) {
            if (frame->GetPixel(x, y) != engine::Color::Black()) {
                ++other;
            }
        }
    }
    EXPECT_EQ(other, 0);
}

// The tests' environment names SDL's offscreen driver: the capture is the window's letter-boxed
// layout at the window's scale.
TEST_F(ScreenshotTest, AWindowedRunCapturesTheWindowsFrame) {
    Result result = Run({"--windowed", "--screenshot", png.string(), "--frames", "10"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::shared_ptr<engine::Texture> frame = engine::Texture::LoadPng(png);
    ASSERT_TRUE(frame);
    // Guards the division in the next check.
    ASSERT_GT(frame->Width(), 0);
    // The layout's ratio is about 1.778. The tolerance leaves room for whole-pixel sizes: 607 x
    // 1080 gives 1.779 and passes, while a square frame gives 1.0 and fails.
    EXPECT_NEAR(static_cast<double>(frame->Height()) / frame->Width(), 1920.0 / 1080.0, 0.01);
    EXPECT_EQ(frame->GetPixel(frame->Width() / 2, frame->Height() / 2), engine::Color::Black());
}

struct UnwritableCase {
    const char* name;
    const char* file;  // under the temporary folder
    bool folder;       // made as a folder first
};

// Joins the fixture, which brings the temporary folder and Run, with the parameter interface,
// which brings GetParam.
class ScreenshotUnwritable : public ScreenshotTest,
                             public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(ScreenshotUnwritable, SaysWhyAndExitsWithOne) {
    const std::filesystem::path target = temp.Path() / GetParam().file;
    // A folder that already has the target's name makes the write fail even though its parent
    // exists. In the other case the parent itself is missing.
    if (GetParam().folder) {
        std::filesystem::create_directories(target);
    }
    Result result = Run({"--headless", "--screenshot", target.string(), "--frames", "2"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("cannot write the screenshot to " + target.string()),
              std::string::npos)
        << result.output;
    // Asks for a regular file and not for mere existence, because in the folder case the target
    // does exist, as the folder made above.
    EXPECT_FALSE(std::filesystem::is_regular_file(target));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotUnwritable,
                         ::testing::Values(UnwritableCase{"MissingFolder", "missing/f.png", false},
                                           UnwritableCase{"AFolder", "f.png", true}),
                         [](const ::testing::TestParamInfo<UnwritableCase>& info) {
                             // Becomes the end of the test's name, so a case's name must be unique
                             // and hold just letters, digits or underscores.
                             return std::string(info.param.name);
                         });

class ScreenshotUsage : public ScreenshotTest,
                        public ::testing::WithParamInterface<std::vector<std::string>> {};

// Without a last frame there is nothing to save.
TEST_P(ScreenshotUsage, WithoutFramesIsAUsageError) {
    std::vector<std::string> args = GetParam();
    args.insert(args.end(), {"--screenshot", png.string()});
    Result result = Run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("Usage:"), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(png));
}

// Covers both ways to have no last frame: no frame count at all, and a count of 0, the latter with
// and without a window.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotUsage,
                         ::testing::Values(std::vector<std::string>{"--headless"},
                                           std::vector<std::string>{"--headless", "--frames", "0"},
                                           std::vector<std::string>{"--windowed", "--frames",
                                                                    "0"}));

TEST_F(ScreenshotTest, HelpListsTheScreenshot) {
    Result result = Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("--screenshot"), std::string::npos) << result.output;
}

}  // namespace
