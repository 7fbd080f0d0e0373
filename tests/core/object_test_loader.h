#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace lumora::test {

// Points the packaged data folder at `folder` and makes container opens synchronous, so the
// object model's tests load real containers in a known number of loader passes.
void UseDataFolder(const std::filesystem::path& folder);
// Writes the container of the relative `path` holding one template asset with this tree.
void WriteTemplate(const std::filesystem::path& folder, const std::string& path,
                   const nlohmann::json& tree);
// Installs a scene layer whose scene loads finish at once and answer a scene asset named after
// the scene.
void UseSceneLayer();
// Runs enough loader passes for every request made so far to be answered.
void ServeLoads();

}  // namespace lumora::test
