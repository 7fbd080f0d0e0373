/*
 * Pairs a type tag with a payload variant, so one class can carry text, pictures, raw bytes, JSON
 * trees and shader names. The Make functions set tag and payload together through the private
 * constructor, which does not check that they match. The accessors return pointers into the asset
 * itself, valid only while it lives.
 */
#include "engine/assets/asset.h"

#include <utility>

namespace engine {

Asset::Asset(std::string name, AssetType type, Payload payload)
    : m_name(std::move(name)), m_type(type), m_payload(std::move(payload)) {}

Asset Asset::MakeText(std::string name, std::string text) {
    return {std::move(name), AssetType::Text, std::move(text)};
}

Asset Asset::MakeTexture(std::string name, TextureData texture) {
    return {std::move(name), AssetType::Texture, std::move(texture)};
}

Asset Asset::MakeAudio(std::string name, std::vector<std::uint8_t> bytes) {
    return {std::move(name), AssetType::Audio, std::move(bytes)};
}

Asset Asset::MakeFont(std::string name, std::vector<std::uint8_t> bytes) {
    return {std::move(name), AssetType::Font, std::move(bytes)};
}

Asset Asset::MakeJson(std::string name, AssetType type, nlohmann::json tree) {
    // A type outside the JSON group is stored as Config, so Type() still fits a tree: passing
    // Texture yields a Config asset.
    return {std::move(name), IsJsonAssetType(type) ? type : AssetType::Config, std::move(tree)};
}

Asset Asset::MakeShader(std::string name, std::string shaderName) {
    return {std::move(name), AssetType::Shader, std::move(shaderName)};
}

const std::string* Asset::Text() const {
    // Text and shader names share the string alternative, so the tag has to be tested too; audio
    // and fonts share the byte vector in the same way.
    return m_type == AssetType::Text ? std::get_if<std::string>(&m_payload) : nullptr;
}

const TextureData* Asset::Texture() const {
    return std::get_if<TextureData>(&m_payload);
}

const std::vector<std::uint8_t>* Asset::Audio() const {
    return m_type == AssetType::Audio ? std::get_if<std::vector<std::uint8_t>>(&m_payload)
                                      : nullptr;
}

const std::vector<std::uint8_t>* Asset::Font() const {
    return m_type == AssetType::Font ? std::get_if<std::vector<std::uint8_t>>(&m_payload) : nullptr;
}

const nlohmann::json* Asset::Json() const {
    return std::get_if<nlohmann::json>(&m_payload);
}

const std::string* Asset::ShaderName() const {
    return m_type == AssetType::Shader ? std::get_if<std::string>(&m_payload) : nullptr;
}

}  // namespace engine
