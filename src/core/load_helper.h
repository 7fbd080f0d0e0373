#pragma once

#include "core/resource_info.h"
#include "engine/assets/asset_container.h"

#include <functional>
#include <memory>
#include <string>

// The one road to the packaged assets: requests by relative path, each container opened
// asynchronously and polled by Update(), its first asset handed to the requester and kept in a
// memory cache by path. Class-wide; main thread only.
class LoadHelper {
public:
    LoadHelper() = delete;

    // What the loader needs from the scene layer for ".scene" paths, installed by it.
    struct SceneHook {
        // Starts loading the scene called `name` (activation allowed); the answer is polled
        // and reports whether that load has finished.
        std::function<std::function<bool()>(const std::string& name)> loadSceneAsync;
        // What to hand the requester for the loaded scene's object called `name`; null if none.
        std::function<LoadedObject(const std::string& name)> sceneObject;
        // Destroys the scene object called `name` at the end of the frame, if it still exists.
        std::function<void(const std::string& name)> destroySceneObject;
    };
    static void SetSceneHook(SceneHook hook);

    // Requests the asset at the relative `path`. `asset` may run inside this call (the object
    // is in memory already) or later from Update(), always with this request's `interim`.
    static void LoadObject(const std::string& interim, const std::string& path,
                           ThreadPriority priority, AssetCallback asset, bool bDeterministic,
                           bool bSaveInMemory);
    // One pass of the loader; called by the loader pump.
    static void Update();
    // Forgets the cached object of `path`, destroying it first when asked.
    static void RemoveObject(const std::string& path, bool bDestroyObject);
    // Closes every open container; objects already taken, and the memory cache, stay.
    static void ClearAll();
    // Closes and forgets the kept containers, except shaders and panels.
    static void ClearDeterministicList();
    static void RemoveDeterministic(const std::string& sPath);
    // Whether a request for `path` is being served.
    [[nodiscard]] static bool IsExistSameUrl(const std::string& path);

    // Keeps an open container under `path`, answered at once to deterministic requests for it
    // until ClearDeterministicList or RemoveDeterministic lets it go.
    static void KeepContainer(const std::string& path,
                              std::shared_ptr<engine::AssetContainer> container);
};
