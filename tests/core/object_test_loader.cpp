/*
 * Puts the loading code into a state that a test can step by hand, with real container files, a
 * stub scene layer and a fixed number of update passes. The folder, the synchronous flag, the
 * connection limit and the scene hook are static settings, so they outlast the call that sets
 * them. A test sets the folder and writes its templates before it makes requests and serves them.
 */
#include "tests/core/object_test_loader.h"

#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/data_paths.h"

#include <fstream>

namespace lumora::test {

void UseDataFolder(const std::filesystem::path& folder) {
    engine::DataPaths::SetData(folder);
    engine::AssetContainer::SetSynchronous(true);
    LoadingManager::APACHE_CONNECT_NUM = 8;
}

void WriteTemplate(const std::filesystem::path& folder, const std::string& path,
                   const nlohmann::json& tree) {
    std::filesystem::path file = folder / engine::DataPaths::ContainerName(path);
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is destroyed at the end of this statement, which closes the file, so a
    // load may follow as soon as the function returns.
    std::ofstream(file, std::ios::binary)
        << engine::EncodeContainer({{"template", engine::AssetType::Template, tree.dump()}});
}

void UseSceneLayer() {
    LoadHelper::SceneHook hook;
    hook.loadSceneAsync = [](const std::string&) {
        return std::function<bool()>([] { return true; });
    };
    hook.sceneObject = [](const std::string& name) {
        return std::make_shared<const engine::Asset>(
            engine::Asset::MakeJson(name, engine::AssetType::Scene, nlohmann::json::object()));
    };
    hook.destroySceneObject = [](const std::string&) {};
    LoadHelper::SetSceneHook(std::move(hook));
}

void ServeLoads() {
    // A request moves one state per pass (open, opened, read, answered, dropped), and a missing
    // container is tried three times before it is answered.
    for (int pass = 0; pass < 12; ++pass) {
        LoadHelper::Update();
    }
}

}  // namespace lumora::test
