#pragma once

#include "engine/assets/asset_type.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Decoded picture: RGBA8, four bytes per pixel in the order R, G, B, A (SDL_PIXELFORMAT_RGBA32),
// rows top to bottom with no padding.
struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// One named, typed asset taken from a container. Immutable and shared, so it outlives the
// container it came from for as long as anyone holds it.
class Asset {
public:
    static Asset MakeText(std::string name, std::string text);
    static Asset MakeTexture(std::string name, TextureData texture);
    static Asset MakeAudio(std::string name, std::vector<std::uint8_t> bytes);
    static Asset MakeFont(std::string name, std::vector<std::uint8_t> bytes);
    // `type` is one of the JSON types (template, scene, config, material); any other is taken
    // as config.
    static Asset MakeJson(std::string name, AssetType type, nlohmann::json tree);
    static Asset MakeShader(std::string name, std::string shaderName);

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] AssetType Type() const { return m_type; }

    // Each accessor answers null when the asset is of another type.
    [[nodiscard]] const std::string* Text() const;
    [[nodiscard]] const TextureData* Texture() const;
    [[nodiscard]] const std::vector<std::uint8_t>* Audio() const;
    [[nodiscard]] const std::vector<std::uint8_t>* Font() const;
    [[nodiscard]] const nlohmann::json* Json() const;
    [[nodiscard]] const std::string* ShaderName() const;

private:
    using Payload =
        std::variant<std::string, TextureData, std::vector<std::uint8_t>, nlohmann::json>;
    Asset(std::string name, AssetType type, Payload payload);

    std::string m_name;
    AssetType m_type;
    Payload m_payload;
};

}  // namespace engine
