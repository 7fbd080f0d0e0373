#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The kinds of asset a container holds; the numbers are stored in container files.
enum class AssetType : std::uint8_t {
    Text = 1,
    Texture = 2,
    Audio = 3,
    Template = 4,
    Scene = 5,
    Config = 6,
    Font = 7,
    Material = 8,
    Shader = 9,
};

// "text", "texture", "audio", "template", "scene", "config", "font", "material", "shader".
[[nodiscard]] std::string_view AssetTypeName(AssetType type);
[[nodiscard]] std::optional<AssetType> AssetTypeFromName(std::string_view name);
[[nodiscard]] std::optional<AssetType> AssetTypeFromCode(std::uint8_t code);
// Template, scene, config and material payloads are JSON trees.
[[nodiscard]] bool IsJsonAssetType(AssetType type);

}  // namespace engine
