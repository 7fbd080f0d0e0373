#pragma once

#include "engine/math/color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: RGBA8, four bytes per pixel (R, G, B, A), stored top row first as PNG and
// SDL keep it. Pixel coordinates of the API count from the bottom-left corner with y up. Every
// change bumps the revision, so a backend knows when to upload again. Shared by the sprites and
// materials that show it; a backend's copy goes with the last owner.
class Texture {
    struct Key {
        explicit Key() = default;
    };

public:
    Texture(Key, std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // From decoded pixels (width * height * 4 bytes, top row first); null with a logged error
    // when the sizes disagree.
    [[nodiscard]] static std::shared_ptr<Texture> Create(std::string name, int width, int height,
                                                         std::vector<std::uint8_t> rgba);
    [[nodiscard]] static std::shared_ptr<Texture> CreateFilled(std::string name, int width,
                                                               int height, Color color);
    // Decodes a PNG (or any picture SDL2_image reads); null with a logged error on failure. The
    // file form is named after the file's stem.
    [[nodiscard]] static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path);
    [[nodiscard]] static std::shared_ptr<Texture> LoadPng(std::string name,
                                                          std::span<const std::uint8_t> bytes);

    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] std::span<const std::uint8_t> Pixels() const { return m_pixels; }
    // Unique for the process's lifetime, never reused.
    [[nodiscard]] std::uint64_t Id() const { return m_id; }
    [[nodiscard]] std::uint64_t Revision() const { return m_revision; }

    // Outside the picture: clear black.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    // Ignored outside the picture.
    void SetPixel(int x, int y, Color color);
    // Replaces every pixel; false (and nothing changes) when the size is not width * height * 4.
    bool SetPixels(std::vector<std::uint8_t> rgba);

    bool SavePng(const std::filesystem::path& path) const;

private:
    [[nodiscard]] std::size_t Offset(int x, int y) const;

    std::string m_name;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_id;
    std::uint64_t m_revision = 1;
};

}  // namespace engine
