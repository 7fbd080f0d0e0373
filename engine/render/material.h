#pragma once

#include "engine/math/color.h"
#include "engine/render/texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Named float, colour and texture properties read by the drawing. The properties the backends
// draw: "_GrayScale" (0 colour .. 1 grey), "_Cutout" (0 whole .. 1 gone, dissolved by
// "_DissolveTex" or the render module's default noise) and "_Color" (a tint). Each renderer owns
// its own copy, and a copied renderer gets a copy of it.
class Material {
public:
    static constexpr std::string_view kGrayScale = "_GrayScale";
    static constexpr std::string_view kCutout = "_Cutout";
    static constexpr std::string_view kDissolveTex = "_DissolveTex";
    static constexpr std::string_view kColor = "_Color";

    explicit Material(std::string name = "Sprites-Default") : m_name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(std::string_view name, float fallback = 0) const;
    [[nodiscard]] bool HasFloat(std::string_view name) const;

    void SetColor(std::string_view name, Color value);
    // White unless set.
    [[nodiscard]] Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    [[nodiscard]] bool HasColor(std::string_view name) const;
    // "_Color".
    [[nodiscard]] Color GetTint() const { return GetColor(kColor); }
    void SetTint(Color color) { SetColor(kColor, color); }

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;

private:
    std::string m_name;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
};

}  // namespace engine
