#pragma once

#include "core/base_object.h"

#include <string>

// A BaseObject for a whole scene: the loader loads the scene, and the scene's root object
// itself (not a copy) becomes the scene object.
class SceneObject : public BaseObject {
public:
    explicit SceneObject(std::string fileName);

    void LoadObject() override;
    // The loaded scene's root object is the one named after the scene file (the path's file
    // name without its extension), as the loader finds it.
    void LoadObjectCompleted(const std::string& interim,
                             std::shared_ptr<const engine::Asset> asset) override;
};
