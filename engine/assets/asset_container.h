#pragma once

#include "engine/assets/asset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetOpenRequest;

// An opened container file: its assets by name, the first one being its main asset. Closing it
// makes later look-ups fail, while every asset already taken stays valid. Main thread only.
class AssetContainer {
public:
    AssetContainer(std::filesystem::path path, std::vector<std::shared_ptr<const Asset>> assets);

    // Starts opening the container file at `path` (a full path). The request is polled by the
    // main thread; see AssetOpenRequest.
    [[nodiscard]] static std::shared_ptr<AssetOpenRequest> OpenAsync(
        const std::filesystem::path& path);
    // With true, opens run on the polling thread inside their first poll instead of on the
    // workers, so headless seeded runs replay exactly.
    static void SetSynchronous(bool synchronous);
    [[nodiscard]] static bool IsSynchronous();

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }
    [[nodiscard]] bool IsOpen() const { return m_open; }
    // In stored order; empty once closed.
    [[nodiscard]] std::vector<std::string> Names() const;
    // The first asset; null once closed.
    [[nodiscard]] std::shared_ptr<const Asset> MainAsset() const;
    // Null (and a warning) for an unknown name or a closed container.
    [[nodiscard]] std::shared_ptr<const Asset> Get(std::string_view name) const;
    void Close();

private:
    std::filesystem::path m_path;
    std::vector<std::shared_ptr<const Asset>> m_assets;
    bool m_open = true;
};

}  // namespace engine
