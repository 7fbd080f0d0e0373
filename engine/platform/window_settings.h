#pragma once

#include <filesystem>

namespace engine {

// What the desktop window remembers between runs: full screen or not, and the size of the
// window when it is not full screen (in window coordinates). Kept as JSON in
// <ConfigHome>/window.json.
struct WindowSettings {
    static constexpr int kMinWidth = 270;
    static constexpr int kMinHeight = 480;
    static constexpr int kMaxSide = 16384;

    bool fullscreen = false;
    // 0 x 0: no size remembered, the window picks one that fits the desktop.
    int width = 0;
    int height = 0;

    [[nodiscard]] bool HasSize() const { return width > 0 && height > 0; }
    bool operator==(const WindowSettings&) const = default;

    // <ConfigHome>/window.json; empty when there is no home folder.
    [[nodiscard]] static std::filesystem::path DefaultPath();
    // A missing file gives the defaults quietly; an unreadable or malformed one gives them with
    // one log line. Sizes are kept within kMinWidth x kMinHeight and kMaxSide.
    [[nodiscard]] static WindowSettings Load(const std::filesystem::path& path);
    // Writes a temporary file beside `path` and renames it over, so a crash leaves the old file
    // or the new one, never half of one. False (and a log line) when it cannot.
    bool Save(const std::filesystem::path& path) const;
};

}  // namespace engine
