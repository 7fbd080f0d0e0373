/*
 * Translates asset types to and from their text names and stored byte codes by scanning one small
 * table, so a type missing from that table has no name and its code is not recognised.
 */
#include "engine/assets/asset_type.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<AssetType, std::string_view>, 9> kNames{{
    {AssetType::Text, "text"},
    {AssetType::Texture, "texture"},
    {AssetType::Audio, "audio"},
    {AssetType::Template, "template"},
    {AssetType::Scene, "scene"},
    {AssetType::Config, "config"},
    {AssetType::Font, "font"},
    {AssetType::Material, "material"},
    {AssetType::Shader, "shader"},
}};

}  // namespace

std::string_view AssetTypeName(AssetType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) {
            return name;
        }
    }
    return "unknown";
}

std::optional<AssetType> AssetTypeFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

// Checks the byte against the table before making an enum value of it: 4 gives Template, while 0
// or 10 gives nullopt, so an unknown code never becomes an AssetType.
std::optional<AssetType> AssetTypeFromCode(std::uint8_t code) {
    for (const auto& [value, text] : kNames) {
        if (static_cast<std::uint8_t>(value) == code) {
            return value;
        }
    }
    return std::nullopt;
}

bool IsJsonAssetType(AssetType type) {
    return type == AssetType::Template || type == AssetType::Scene || type == AssetType::Config ||
           type == AssetType::Material;
}

}  // namespace engine
