#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// The shaders scene parts, objects and UI may ask for by name. Every renderer of this platform
// draws all of them, so the Replace hooks leave the objects as they are; they stay the one place
// a platform with fewer shaders would swap them.
class DynamicShader {
public:
    DynamicShader() = delete;

    static constexpr std::array<std::string_view, 6> shaderNames{
        "Shader Forge/SpriteCutout", "Shader Forge/Dissolve",
        "Sprites/Stencil Mask",      "Sprites/Stencil Draw In Mask",
        "Sprites/GrayScale",         "Shader Forge/SpriteCutoutClockwise"};

    // The shader of that name, cached on first use; null when the renderer has none of that
    // name. For the current call only.
    [[nodiscard]] static const std::string* GetShader(std::string_view shaderName);

    static void ReplaceUnSupportShader(engine::GameObject* object);
    static void ReplaceUnSupportShaderSkybox();
    static void ReplaceUnSupportImageUIShader(engine::GameObject* object);
    static void ReplaceUnSupportShaderProjector(engine::GameObject* object);
};
