#pragma once

#include <string>

namespace engine {
class GameObject;
}

// Where the dynamic UI element templates come from.
class IDynamicElementManager {
public:
    virtual ~IDynamicElementManager() = default;
    // Starts loading the templates.
    virtual void Init() = 0;
    // A new scene object made from the template `name`, for the current call only.
    virtual engine::GameObject& GetPrefabInstance(const std::string& name) = 0;
    virtual void ReleaseResources() = 0;
};
