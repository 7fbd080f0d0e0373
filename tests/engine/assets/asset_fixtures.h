#pragma once

#include "engine/assets/container_writer.h"
#include "engine/log/log_capture.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::test {

// Small, valid payloads of every kind, made on the spot so the tests need no files.
struct AssetFixtures {
    // A PNG of `width` x `height` whose pixel (x, y) is RGBA(x * 10, y * 20, 200, 255 - x).
    static std::string Png(int width, int height);
    static std::string Wav();
    static std::string Ogg();
    static std::string Ttf();
    // A container with one entry of each type, the text first.
    static std::vector<engine::ContainerEntry> EveryType();

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes);
    static std::string ReadFile(const std::filesystem::path& path);
    // Lines of `level` that contain `fragment` (the engine's messages carry paths and OS text).
    static int CountLogged(const engine::LogCapture& log, engine::LogLevel level,
                           std::string_view fragment);
};

}  // namespace lumora::test
