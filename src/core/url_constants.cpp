/*
 * Builds the paths used to find packaged resources and the data folders. The scene functions put a
 * name into a fixed pattern and give a path relative to the data folder; GetResourceFullPath turns
 * a relative path into the full container path. Nothing here checks that a file exists.
 */
#include "core/url_constants.h"

#include "engine/assets/data_paths.h"
#include "engine/platform/user_paths.h"

#include <spdlog/fmt/fmt.h>

std::string URLConstants::GetResourceFullPath(std::string_view relative) {
    return engine::DataPaths::Data().string() + "/" + engine::DataPaths::ContainerName(relative);
}

std::string URLConstants::GetExtension() {
    // GetResourceFullPath does not call this; it takes the whole container name from
    // ContainerName.
    return ".android";
}

std::filesystem::path URLConstants::InternalPath() {
    return engine::DataPaths::Data();
}

std::filesystem::path URLConstants::ExternalPath() {
    return engine::UserPaths::DataHome();
}

std::string URLConstants::GetScenePath(std::string_view name) {
    // The name goes in unchanged, without a change of case: "Home" gives
    // "resources/scenes/scene/Home.scene".
    return fmt::format("resources/scenes/scene/{0}.scene", name);
}

std::string URLConstants::GetSceneConfigPath(std::string_view name) {
    return fmt::format("resources/scenes/config/sceneconfig/{0}.config", name);
}

std::string URLConstants::GetSceneDynamicPath(std::string_view name) {
    return fmt::format("resources/scenes/config/dynamicdependencies/{0}.config", name);
}

std::string URLConstants::GetSceneTexturePath(std::string_view name) {
    return fmt::format("resources/scenes/texture/{0}.tex", name);
}

std::string URLConstants::GetSceneShaderPath(std::string_view name) {
    return fmt::format("resources/scenes/shader/{0}.shader", name);
}

std::string URLConstants::GetSceneMaterialsPath(std::string_view name) {
    return fmt::format("resources/scenes/fbx/materials/{0}.mat", name);
}

std::string URLConstants::GetScenePrefabPath(std::string_view parent, std::string_view fileName) {
    // Parent "tree" and file "oak" give "resources/scenes/prefab/tree/oak.x".
    return fmt::format("resources/scenes/prefab/{0}/{1}.x", parent, fileName);
}
