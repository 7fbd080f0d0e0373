#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_open_request.h"
#include "engine/assets/asset_worker_pool.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keeps what has been decoded: the assets of every container opened so far stay cached by file
// path until UnloadUnusedAssets finds nobody else holds them, so reopening a container whose
// assets are still in use costs nothing. Also serves the resources built into the application.
// Main thread only (the workers touch only their own request's data).
class AssetStore {
public:
    static AssetStore& Instance();

    AssetStore() = default;
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    [[nodiscard]] std::shared_ptr<AssetOpenRequest> OpenAsync(const std::filesystem::path& path);
    void SetSynchronous(bool synchronous) { m_synchronous = synchronous; }
    [[nodiscard]] bool IsSynchronous() const { return m_synchronous; }

    // Drops the cached assets of every container none of whose assets is held outside the
    // store (an open container holds its own), then calls `onDone` before returning.
    void UnloadUnusedAssets(const std::function<void()>& onDone);

    // The main asset of a resource built into the application, by name ("Loading/
    // Panel_FullScreen_Loading" is the container loading/panel_fullscreen_loading.android in
    // the builtin folder); read at once on this thread. Null (and a warning) when it is missing
    // or malformed.
    [[nodiscard]] std::shared_ptr<const Asset> LoadBuiltin(std::string_view name);

    // Stops the workers (the running reads finish; queued ones are dropped and never complete).
    // A later asynchronous open starts them again.
    void Shutdown();

private:
    friend class AssetOpenRequest;
    using Assets = std::vector<std::shared_ptr<const Asset>>;
    void Remember(const std::filesystem::path& path, const Assets& assets);
    static std::string Key(const std::filesystem::path& path);

    bool m_synchronous = false;
    std::map<std::string, Assets> m_opened;
    std::map<std::string, std::shared_ptr<const Asset>> m_builtin;
    // Last, so its threads stop before the rest goes.
    std::unique_ptr<AssetWorkerPool> m_workers;
};

}  // namespace engine
