#pragma once

#include <any>
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

enum class eObjectType { None = 0, Scene = 1 };

// How DestroyObject treats the scene object of a BaseObject.
enum class eObjectDestroyType {
    // Forget the scene object, destroy nothing.
    Memory = 0,
    // Destroy the scene object.
    Normal = 1,
    // Destroy the scene object and unload its template from the loader's memory cache.
    UnloadAll = 2,
};

// Called when a BaseObject has made its scene object, with that object (null when it could not
// be made, then `args` holds the single value false) and the object's Args (empty when none were
// set). The pointer is for the call only.
using LoadedCallback =
    std::function<void(engine::GameObject* o, const std::vector<std::any>& args)>;
