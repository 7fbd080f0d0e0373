/*
 * Checks which per-user folders for data, configuration and state come out of a given environment.
 * A table sets an XDG variable, resolves the folder and compares; the remaining tests cover the
 * data folder override and a relative HOME. Environment and override belong to the whole process,
 * so a value set in one test stays in force for code that runs later.
 */
#include "engine/platform/user_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
namespace {

// Keeps absent and empty apart: nullopt removes the variable, while "" leaves it set but empty.
// The table relies on both.
void SetOrUnset(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

struct FolderCase {
    const char* variable;
    std::function<std::filesystem::path()> resolve;
    std::optional<std::string> value;
    const char* expected;
};

TEST(UserPaths, FollowsXdgVariablesAndIgnoresRelativeOrEmptyOnes) {
    setenv("HOME", "/home/player", 1);
    const FolderCase cases[] = {
        {"XDG_DATA_HOME", UserPaths::DataHome, "/xdg/data", "/xdg/data/lumora"},
        {"XDG_DATA_HOME", UserPaths::DataHome, std::nullopt, "/home/player/.local/share/lumora"},
        {"XDG_DATA_HOME", UserPaths::DataHome, "", "/home/player/.local/share/lumora"},
        {"XDG_DATA_HOME", UserPaths::DataHome, "relative/data", "/home/player/.local/share/lumora"},
        {"XDG_CONFIG_HOME", UserPaths::ConfigHome, "/xdg/config", "/xdg/config/lumora"},
        {"XDG_CONFIG_HOME", UserPaths::ConfigHome, std::nullopt, "/home/player/.config/lumora"},
        {"XDG_CONFIG_HOME", UserPaths::ConfigHome, "./cfg", "/home/player/.config/lumora"},
        {"XDG_STATE_HOME", UserPaths::StateHome, "/xdg/state", "/xdg/state/lumora"},
        {"XDG_STATE_HOME", UserPaths::StateHome, "", "/home/player/.local/state/lumora"},
        {"XDG_STATE_HOME", UserPaths::StateHome, "state", "/home/player/.local/state/lumora"},
    };
    for (const FolderCase& c : cases) {
        SetOrUnset(c.variable, c.value);
        // With XDG_DATA_HOME="relative/data" the value is passed over and HOME gives
        // /home/player/.local/share/lumora.
        EXPECT_EQ(c.resolve(), std::filesystem::path(c.expected))
            << c.variable << "=" << c.value.value_or("(unset)");
    }
}

TEST(UserPaths, DataHomeOverrideWinsOverXdgAndCanBeRemoved) {
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    UserPaths::SetDataHomeOverride("/elsewhere/saves");
    // The override is returned as given, without the "lumora" folder that is appended to XDG
    // values.
    EXPECT_EQ(UserPaths::DataHome(), std::filesystem::path("/elsewhere/saves"));
    UserPaths::SetDataHomeOverride({});
    EXPECT_EQ(UserPaths::DataHome(), std::filesystem::path("/xdg/data/lumora"));
}

TEST(UserPaths, RelativeDataHomeOverrideIsTakenFromTheWorkingFolder) {
    // The ".." has to be folded away, because path equality compares element by element and
    // "saves/../slot1" would differ from "slot1".
    UserPaths::SetDataHomeOverride("saves/../slot1");
    EXPECT_EQ(UserPaths::DataHome(), std::filesystem::current_path() / "slot1");
}

TEST(UserPaths, RelativeHomeIsNotUsed) {
    // Without this an absolute XDG value would win and HOME would not be consulted.
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "not/absolute", 1);
    std::filesystem::path config = UserPaths::ConfigHome();
    // Falls back to the password database, which always names an absolute folder or none.
    EXPECT_TRUE(config.empty() || config.is_absolute()) << config;
}

}  // namespace
}  // namespace engine
