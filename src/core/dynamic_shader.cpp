/*
 * Answers shader lookups from a cache filled on demand, admitting only names listed in
 * shaderNames; a shader is represented by its own name as text.
 */
#include "core/dynamic_shader.h"

#include <algorithm>
#include <map>

namespace {

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string.
std::map<std::string, std::string, std::less<>>& ShaderDict() {
    static std::map<std::string, std::string, std::less<>> m_shaderDict;
    return m_shaderDict;
}

// The renderer's own shader of that name: it draws exactly the game's named shaders.
bool EngineHasShader(std::string_view shaderName) {
    return std::find(DynamicShader::shaderNames.begin(), DynamicShader::shaderNames.end(),
                     shaderName) != DynamicShader::shaderNames.end();
}

}  // namespace

const std::string* DynamicShader::GetShader(std::string_view shaderName) {
    auto& dict = ShaderDict();
    if (auto found = dict.find(shaderName); found != dict.end()) {
        return &found->second;
    }
    // Unknown names are not cached, so each such request searches the list again.
    if (!EngineHasShader(shaderName)) {
        return nullptr;
    }
    // Inserting into a std::map moves no existing entry, so pointers returned earlier stay valid.
    return &dict.emplace(std::string(shaderName), std::string(shaderName)).first->second;
}

void DynamicShader::ReplaceUnSupportShader(engine::GameObject* /*object*/) {}

void DynamicShader::ReplaceUnSupportShaderSkybox() {}

void DynamicShader::ReplaceUnSupportImageUIShader(engine::GameObject* /*object*/) {}

void DynamicShader::ReplaceUnSupportShaderProjector(engine::GameObject* /*object*/) {}
