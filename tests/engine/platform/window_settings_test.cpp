/*
 * Checks that window settings survive a round trip through a JSON file and that bad files or
 * places are handled without an exception. The fixture supplies a path in a temporary folder,
 * tests either save to it or write raw text there, and then load it. Captured log lines tell a
 * quiet fallback (no file) from a reported one (malformed file).
 */
#include "engine/platform/window_settings.h"

#include "engine/log/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine {
namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    lumora::test::TempDir dir;
    // Built from dir, so it must stay declared after it. The "config" folder does not exist yet.
    std::filesystem::path path = dir.Path() / "config" / "window.json";

    void Write(const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // test calls Load.
        std::ofstream(path) << text;
    }
};

TEST_F(WindowSettingsTest, SavedSettingsLoadBackAndNoTemporaryFileStays) {
    WindowSettings saved{true, 600, 1000};
    // Write was not called here, so Save has to create the "config" folder itself.
    ASSERT_TRUE(saved.Save(path));
    EXPECT_EQ(WindowSettings::Load(path), saved);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    // Zero sizes come back as zero; they are not raised to the minimum as 10 by 20 is below.
    WindowSettings overwritten{false, 0, 0};
    ASSERT_TRUE(overwritten.Save(path));
    EXPECT_EQ(WindowSettings::Load(path), overwritten);
}

TEST_F(WindowSettingsTest, MissingFileGivesTheDefaultsQuietly) {
    LogCapture log;
    EXPECT_EQ(WindowSettings::Load(path), WindowSettings{});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WindowSettingsTest, TinySizesGrowToTheSmallestWindow) {
    Write(R"({"fullscreen": false, "width": 10, "height": 20})");
    WindowSettings loaded = WindowSettings::Load(path);
    EXPECT_EQ(loaded.width, WindowSettings::kMinWidth);
    EXPECT_EQ(loaded.height, WindowSettings::kMinHeight);
}

TEST_F(WindowSettingsTest, UnwritablePlaceFailsWithALogLine) {
    std::filesystem::create_directories(path);  // a folder where the file should be
    LogCapture log;
    EXPECT_FALSE(WindowSettings{}.Save(path));
    EXPECT_EQ(log.Lines().size(), 1u);
    // A failed save must also clear away its temporary file.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

class MalformedSettingsTest : public WindowSettingsTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(MalformedSettingsTest, FallsBackToTheDefaultsWithOneLogLine) {
    Write(GetParam());
    LogCapture log;
    EXPECT_EQ(WindowSettings::Load(path), WindowSettings{});
    // Must be an ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
}

// Wrong types, fractions, negative numbers and a width without a height reject the whole file; a
// width of -5 is malformed, not merely too small.
INSTANTIATE_TEST_SUITE_P(Files, MalformedSettingsTest,
                         ::testing::Values("", "not json", "[1, 2]", R"({"fullscreen": true)",
                                           R"({"fullscreen": "yes"})",
                                           R"({"width": -5, "height": 900})", R"({"width": 500})",
                                           R"({"width": 500.5, "height": 900})",
                                           R"({"width": "500", "height": 900})"));

}  // namespace
}  // namespace engine
