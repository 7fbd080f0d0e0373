#pragma once

#include "engine/assets/asset_container.h"
#include "engine/assets/container_reader.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class AssetStore;

// One container being opened. The reading, checking and decoding run on the asset workers (or,
// in synchronous mode, inside the first poll); the main thread polls this handle. Dropping the
// handle early is fine: the work finishes and its result is discarded. Main thread only.
class AssetOpenRequest {
public:
    // Made only by the asset store.
    class Key {
        friend class AssetStore;
        Key() = default;
    };
    AssetOpenRequest(Key key, std::filesystem::path path, bool runOnPoll);
    AssetOpenRequest(Key key, std::shared_ptr<AssetContainer> opened);

    [[nodiscard]] bool IsDone();
    // 0..1; exactly 1 once done, below 1 before.
    [[nodiscard]] float Progress();
    // The opened container once done; null before that and on failure.
    [[nodiscard]] std::shared_ptr<AssetContainer> Container();
    // Why the open failed; empty while running and on success.
    [[nodiscard]] const std::string& Error();
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

    // The part the worker fills in.
    struct Work {
        std::atomic<float> progress{0.0f};
        std::atomic<bool> done{false};
        std::mutex mutex;
        ContainerReader::Result result;
    };
    [[nodiscard]] const std::shared_ptr<Work>& SharedWork() const { return m_work; }

private:
    void Poll();
    void Finish(ContainerReader::Result result);

    std::filesystem::path m_path;
    std::shared_ptr<Work> m_work = std::make_shared<Work>();
    bool m_runOnPoll = false;
    bool m_finished = false;
    std::shared_ptr<AssetContainer> m_container;
    std::string m_error;
};

}  // namespace engine
