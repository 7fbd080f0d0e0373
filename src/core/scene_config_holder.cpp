/*
 * Turns parsed JSON trees into the scene configuration and the dependency lists of dynamic
 * templates. Both FromJson functions check the outer shape first, then read field by field through
 * the helpers below, which give a fallback for a missing key and throw for a value of the wrong
 * type. That exception is caught in FromJson, so a caller gets either a complete holder or null,
 * not a half-filled one.
 */
#include "core/scene_config_holder.h"

#include <nlohmann/json.hpp>

namespace {

// Only a missing key gives the fallback; an array of fewer than three numbers throws.
engine::Vector3 ToVector3(const nlohmann::json& tree, const char* key, engine::Vector3 fallback) {
    auto found = tree.find(key);
    if (found == tree.end()) {
        return fallback;
    }
    auto xyz = found->get<std::array<float, 3>>();
    return {xyz[0], xyz[1], xyz[2]};
}

template <class T>
T Value(const nlohmann::json& tree, const char* key, T fallback) {
    auto found = tree.find(key);
    return found == tree.end() ? fallback : found->get<T>();
}

}  // namespace

void SceneConfigHolder::Add(SceneConfigElement element) {
    // The list stays unset until something is added, so the first Add has to create it.
    if (!content) {
        content.emplace();
    }
    content->push_back(std::move(element));
}

std::shared_ptr<const SceneConfigHolder> SceneConfigHolder::FromJson(const nlohmann::json& tree) {
    // The order matters: operator[] on a const tree needs the key to exist, so contains comes
    // before it.
    if (!tree.is_object() || !tree.contains("content") || !tree["content"].is_array()) {
        return nullptr;
    }
    try {
        auto holder = std::make_shared<SceneConfigHolder>();
        // With this, an empty "content" array gives an empty list instead of an unset one.
        holder->content.emplace();
        for (const nlohmann::json& item : tree["content"]) {
            SceneConfigElement element;
            element.nID = Value(item, "nID", 0);
            element.sName = Value(item, "sName", std::string());
            element.sRealName = Value(item, "sRealName", std::string());
            element.sParentName = Value(item, "sParentName", std::string());
            element.position = ToVector3(item, "position", {});
            element.rotation = ToVector3(item, "rotation", {});
            element.scale = ToVector3(item, "scale", {1, 1, 1});
            element.lightmapIndex = Value(item, "lightmapIndex", std::vector<int>{});
            element.lightmapOffset =
                Value(item, "lightmapOffset", std::vector<std::array<float, 4>>{});
            holder->Add(std::move(element));
        }
        return holder;
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

std::shared_ptr<const DynamicDependenciesHolder> DynamicDependenciesHolder::FromJson(
    const nlohmann::json& tree) {
    // An object with none of the keys is accepted: {} gives nID 0 and empty lists.
    if (!tree.is_object()) {
        return nullptr;
    }
    try {
        auto holder = std::make_shared<DynamicDependenciesHolder>();
        holder->nID = Value(tree, "nID", 0);
        holder->sName = Value(tree, "sName", std::string());
        holder->textureList = Value(tree, "textureList", std::vector<std::string>{});
        holder->shaderList = Value(tree, "shaderList", std::vector<std::string>{});
        holder->materialList = Value(tree, "materialList", std::vector<std::string>{});
        return holder;
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}
