/*
 * Loads and saves the window's mode and size as a small JSON object. Load checks each value and
 * gives up on the whole file if one is wrong, so a caller gets either consistent settings or the
 * defaults.
 */
#include "engine/platform/window_settings.h"

#include "engine/log/log.h"
#include "engine/platform/user_paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kFileName = "window.json";

// A missing key is accepted and leaves `side` as it was; a non-integer, zero or negative value is
// refused. The cap is applied before narrowing to int, so 20000 becomes 16384.
bool ReadSide(const nlohmann::json& json, const char* key, int& side) {
    auto it = json.find(key);
    if (it == json.end()) {
        return true;
    }
    if (!it->is_number_integer()) {
        return false;
    }
    const auto value = it->get<long long>();
    if (value <= 0) {
        return false;
    }
    side = static_cast<int>(std::min<long long>(value, WindowSettings::kMaxSide));
    return true;
}

}  // namespace

std::filesystem::path WindowSettings::DefaultPath() {
    std::filesystem::path home = UserPaths::ConfigHome();
    return home.empty() ? home : home / kFileName;
}

WindowSettings WindowSettings::Load(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions off, bad text gives a discarded value that is not an object. A file that
    // cannot be opened yields no text and ends in the same warning.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);

    WindowSettings settings;
    bool ok = !file.bad() && json.is_object();
    if (ok) {
        auto fullscreen = json.find("fullscreen");
        if (fullscreen != json.end()) {
            ok = fullscreen->is_boolean();
            settings.fullscreen = ok && fullscreen->get<bool>();
        }
    }
    ok = ok && ReadSide(json, "width", settings.width) && ReadSide(json, "height", settings.height);
    // A size needs both sides.
    ok = ok && (settings.width > 0) == (settings.height > 0);
    if (!ok) {
        Log::Warning("Window settings in {} are malformed; using the defaults", path.string());
        return {};
    }
    // Small sizes are raised, not refused: 100 x 100 becomes 270 x 480.
    if (settings.HasSize()) {
        settings.width = std::max(settings.width, kMinWidth);
        settings.height = std::max(settings.height, kMinHeight);
    }
    return settings;
}

bool WindowSettings::Save(const std::filesystem::path& path) const {
    if (path.empty()) {
        Log::Warning("Window settings not saved: no configuration folder");
        return false;
    }
    nlohmann::json json = {{"fullscreen", fullscreen}};
    // Without a size the keys are left out, since ReadSide would refuse a written 0.
    if (HasSize()) {
        json["width"] = width;
        json["height"] = height;
    }
    std::error_code ec;
    // A failure here is not tested, because opening the temporary file below then fails and is
    // reported.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << json.dump(2) << '\n';
        // Flushed so that a late write error shows in the test below; the block then closes the
        // file before the rename.
        file.flush();
        if (!file) {
            Log::Warning("Window settings not saved: cannot write {}", temporary.string());
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::Warning("Window settings not saved: {} ({})", path.string(), ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
