/*
 * Holds the shared assets of one opened container and looks them up by name, while opening and the
 * synchronous switch are passed on to the AssetStore singleton. Names, MainAsset and Get all read
 * the same vector, whose stored order decides which asset is the main one.
 */
#include "engine/assets/asset_container.h"

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"

#include <utility>

namespace engine {

AssetContainer::AssetContainer(std::filesystem::path path,
                               std::vector<std::shared_ptr<const Asset>> assets)
    : m_path(std::move(path)), m_assets(std::move(assets)) {}

std::shared_ptr<AssetOpenRequest> AssetContainer::OpenAsync(const std::filesystem::path& path) {
    return AssetStore::Instance().OpenAsync(path);
}

void AssetContainer::SetSynchronous(bool synchronous) {
    AssetStore::Instance().SetSynchronous(synchronous);
}

bool AssetContainer::IsSynchronous() {
    return AssetStore::Instance().IsSynchronous();
}

std::vector<std::string> AssetContainer::Names() const {
    std::vector<std::string> names;
    names.reserve(m_assets.size());
    for (const auto& asset : m_assets) {
        names.push_back(asset->Name());
    }
    return names;
}

std::shared_ptr<const Asset> AssetContainer::MainAsset() const {
    return m_assets.empty() ? nullptr : m_assets.front();
}

std::shared_ptr<const Asset> AssetContainer::Get(std::string_view name) const {
    if (!m_open) {
        Log::Warning("asset '{}' asked of closed container {}", name, m_path.string());
        return nullptr;
    }
    // A linear search in stored order, so of two assets with the same name the first one wins.
    for (const auto& asset : m_assets) {
        if (asset->Name() == name) {
            return asset;
        }
    }
    Log::Warning("container {} holds no asset '{}'", m_path.string(), name);
    return nullptr;
}

void AssetContainer::Close() {
    m_open = false;
    // Drops only this container's references; the path is kept, so that Get can still name the
    // container in its warning.
    m_assets.clear();
}

}  // namespace engine
