#pragma once

#include "engine/core/scene.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

// The loaded scenes: the active one, where new objects go, and "DontDestroyOnLoad", which
// holds the objects kept across loads. Without an explicit load the active scene is "Main".
class SceneManager {
public:
    [[nodiscard]] static Scene& GetActiveScene();
    // Makes a new empty scene called `name` the active one, then tears the old active scene
    // down: each of its behaviours gets OnDestroy (children first) and nothing else runs.
    static Scene& LoadScene(std::string name);
    // Moves a root object (with its children) into the scene that survives loads. A child is
    // moved with its root, as the root is what survives.
    static void DontDestroyOnLoad(GameObject& object);
    // The active scene, then the kept scene; for the current call only.
    [[nodiscard]] static std::vector<Scene*> LoadedScenes();
    // True while a scene is being torn down (OnDestroy may ask, to skip work for a dying scene).
    [[nodiscard]] static bool IsTearingDown();
    // Tears every scene down (the engine does so when it shuts down); a fresh "Main" follows.
    static void UnloadAll();
};

}  // namespace engine
