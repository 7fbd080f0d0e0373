#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths of the packaged containers and of the folders the game reads and writes.
class URLConstants {
public:
    URLConstants() = delete;

    // Packaged data folder + "/" + the relative path in lower case + ".android".
    [[nodiscard]] static std::string GetResourceFullPath(std::string_view relative);
    [[nodiscard]] static std::string GetExtension();
    // The packaged, read-only data folder.
    [[nodiscard]] static std::filesystem::path InternalPath();
    // The application's writable data folder (the user's data home).
    [[nodiscard]] static std::filesystem::path ExternalPath();

    [[nodiscard]] static std::string GetScenePath(std::string_view name);
    [[nodiscard]] static std::string GetSceneConfigPath(std::string_view name);
    [[nodiscard]] static std::string GetSceneDynamicPath(std::string_view name);
    [[nodiscard]] static std::string GetSceneTexturePath(std::string_view name);
    [[nodiscard]] static std::string GetSceneShaderPath(std::string_view name);
    [[nodiscard]] static std::string GetSceneMaterialsPath(std::string_view name);
    [[nodiscard]] static std::string GetScenePrefabPath(std::string_view parent,
                                                        std::string_view fileName);
};
