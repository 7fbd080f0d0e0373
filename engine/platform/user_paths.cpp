/*
 * Works out the per-user folders from the environment, falling back on the home directory and then
 * on the password database. The folders are worked out afresh on each call; the one piece of
 * stored state is the data-home override, which DataHome tests before it calls Resolve.
 */
#include "engine/platform/user_paths.h"

#include "engine/log/log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr const char* kAppFolder = "lumora";

// A function-local static, built on first use and handed out by reference so that
// SetDataHomeOverride can change it. An empty path means no override.
std::filesystem::path& DataHomeOverride() {
    static std::filesystem::path path;
    return path;
}

// An environment value as an absolute path, or empty when unset, empty or relative (the XDG rules
// say relative values are invalid and must be ignored).
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeDirectory() {
    std::filesystem::path home = AbsoluteFromEnv("HOME");
    if (!home.empty()) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 for "no fixed limit", hence the fallback size. The strings of `entry`
    // live in this buffer, so pw_dir is copied into a path before returning.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with `found` null when the user has no entry, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        std::filesystem::path path(found->pw_dir);
        if (path.is_absolute()) {
            return path;
        }
    }
    return {};
}

std::filesystem::path Resolve(const char* variable,
                              const std::filesystem::path& fallbackUnderHome) {
    std::filesystem::path base = AbsoluteFromEnv(variable);
    if (base.empty()) {
        std::filesystem::path home = HomeDirectory();
        if (home.empty()) {
            Log::Error("No home directory and no {}: the game has no user folder", variable);
            return {};
        }
        base = home / fallbackUnderHome;
    }
    return base / kAppFolder;
}

}  // namespace

std::filesystem::path UserPaths::DataHome() {
    if (!DataHomeOverride().empty()) {
        return DataHomeOverride();
    }
    return Resolve("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path UserPaths::ConfigHome() {
    return Resolve("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path UserPaths::StateHome() {
    return Resolve("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
}

void UserPaths::SetDataHomeOverride(const std::filesystem::path& path) {
    if (path.empty()) {
        DataHomeOverride().clear();
        return;
    }
    std::error_code error;
    // Made absolute now, so a later change of working directory does not move the folder:
    // "../saves" set from /opt/game becomes /opt/saves. If that fails, the path is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    DataHomeOverride() = error ? path : absolute.lexically_normal();
}

}  // namespace engine
