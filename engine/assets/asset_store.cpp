/*
 * Caches opened containers and builtin resources, and hands file reads to a worker pool. OpenAsync
 * answers from m_opened when it can; otherwise the finished request calls Remember, which fills
 * that cache for later opens. The cached references keep assets alive until UnloadUnusedAssets
 * finds that nobody else holds them.
 */
#include "engine/assets/asset_store.h"

#include "engine/assets/container_reader.h"
#include "engine/assets/data_paths.h"
#include "engine/log/log.h"

#include <algorithm>
#include <utility>

namespace engine {

AssetStore& AssetStore::Instance() {
    static AssetStore store;
    return store;
}

std::string AssetStore::Key(const std::filesystem::path& path) {
    // Normalises the text only, without asking the file system: "a/./b" and "a/b" share an entry,
    // but a symbolic link and its target do not.
    return path.lexically_normal().string();
}

std::shared_ptr<AssetOpenRequest> AssetStore::OpenAsync(const std::filesystem::path& path) {
    const auto cached = m_opened.find(Key(path));
    if (cached != m_opened.end()) {
        return std::make_shared<AssetOpenRequest>(
            AssetOpenRequest::Key{}, std::make_shared<AssetContainer>(path, cached->second));
    }
    auto request = std::make_shared<AssetOpenRequest>(AssetOpenRequest::Key{}, path, m_synchronous);
    if (!m_synchronous) {
        if (!m_workers) {
            m_workers = std::make_unique<AssetWorkerPool>(AssetWorkerPool::DefaultThreadCount());
        }
        // The job captures the shared Work rather than the request, so it can still write its
        // result after the request has been dropped.
        m_workers->Submit([work = request->SharedWork(), path] {
            ContainerReader::Result result = ContainerReader::ReadFile(path, &work->progress);
            {
                const std::lock_guard lock(work->mutex);
                work->result = std::move(result);
            }
            // Set last, because the polling side takes the result as soon as it sees this flag.
            work->done.store(true, std::memory_order_release);
        });
    }
    return request;
}

void AssetStore::Remember(const std::filesystem::path& path, const Assets& assets) {
    m_opened[Key(path)] = assets;
}

void AssetStore::UnloadUnusedAssets(const std::function<void()>& onDone) {
    const auto unused = [](const std::shared_ptr<const Asset>& asset) {
        // A count of 1 means the cache holds the only reference. A container that is still open
        // holds its own, so its assets count as used.
        return asset.use_count() == 1;
    };
    std::erase_if(m_opened, [&](const auto& entry) {
        // A container leaves the cache as a whole or not at all: one asset still in use keeps the
        // entire entry.
        return std::all_of(entry.second.begin(), entry.second.end(), unused);
    });
    std::erase_if(m_builtin, [&](const auto& entry) { return unused(entry.second); });
    if (onDone) {
        onDone();
    }
}

std::shared_ptr<const Asset> AssetStore::LoadBuiltin(std::string_view name) {
    const std::string file = DataPaths::ContainerName(name);
    const auto cached = m_builtin.find(file);
    if (cached != m_builtin.end()) {
        return cached->second;
    }
    ContainerReader::Result result = ContainerReader::ReadFile(DataPaths::Builtin() / file);
    if (!result.Ok()) {
        Log::Warning("builtin resource '{}' is not available: {}", name, result.error);
        // Failures are not cached, so the next call for this name tries the file again.
        return nullptr;
    }
    std::shared_ptr<const Asset> asset = std::move(result.assets.front());
    m_builtin.emplace(file, asset);
    return asset;
}

void AssetStore::Shutdown() {
    // Both caches stay filled, and a later asynchronous open of an uncached path would create a
    // new pool.
    m_workers.reset();
}

}  // namespace engine
