/*
 * Keeps the values in one map per type, so a float, a colour and a texture can share a name
 * without clashing. Setters replace or add through Put, while getters only look up and never add
 * an entry.
 */
#include "engine/render/material.h"

namespace engine {
namespace {

// The lookup takes the string_view directly, as the maps' transparent comparison allows; a
// std::string is made only for a new name.
template <class Map, class Value>
void Put(Map& map, std::string_view name, Value value) {
    auto found = map.find(name);
    if (found != map.end()) {
        found->second = std::move(value);
    } else {
        map.emplace(std::string(name), std::move(value));
    }
}

}  // namespace

void Material::SetFloat(std::string_view name, float value) {
    Put(m_floats, name, value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto found = m_floats.find(name);
    return found == m_floats.end() ? fallback : found->second;
}

bool Material::HasFloat(std::string_view name) const {
    return m_floats.contains(name);
}

void Material::SetColor(std::string_view name, Color value) {
    Put(m_colors, name, value);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto found = m_colors.find(name);
    return found == m_colors.end() ? fallback : found->second;
}

bool Material::HasColor(std::string_view name) const {
    return m_colors.contains(name);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Put(m_textures, name, std::move(texture));
}

// Null can mean either a name never set or one set to a null texture.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto found = m_textures.find(name);
    return found == m_textures.end() ? nullptr : found->second;
}

}  // namespace engine
