#pragma once

#include "engine/math/vector.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One placed dynamic object of a scene.
struct SceneConfigElement {
    int nID = 0;
    // The template's and its dependency list's name.
    std::string sName;
    // The placed object's name.
    std::string sRealName;
    // The group the object is placed under ("building", "tree", ...).
    std::string sParentName;
    engine::Vector3 position;
    // Local Euler angles in degrees.
    engine::Vector3 rotation;
    engine::Vector3 scale{1, 1, 1};
    // One per mesh renderer of the object.
    std::vector<int> lightmapIndex;
    std::vector<std::array<float, 4>> lightmapOffset;
};

// A scene's configuration asset: the dynamic objects to place once the scene has loaded.
class SceneConfigHolder {
public:
    std::optional<std::vector<SceneConfigElement>> content;

    void Add(SceneConfigElement element);

    // The holder stored in a configuration asset ({"content": [element...]}); null when the
    // tree is not one.
    [[nodiscard]] static std::shared_ptr<const SceneConfigHolder> FromJson(
        const nlohmann::json& tree);
};

// What one dynamic template needs loaded before it; the name "0" stands for none.
struct DynamicDependenciesHolder {
    int nID = 0;
    std::string sName;
    std::vector<std::string> textureList;
    std::vector<std::string> shaderList;
    std::vector<std::string> materialList;

    // The holder stored in a dependency asset; null when the tree is not one.
    [[nodiscard]] static std::shared_ptr<const DynamicDependenciesHolder> FromJson(
        const nlohmann::json& tree);
};
