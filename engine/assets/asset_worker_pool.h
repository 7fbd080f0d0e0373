#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that read and decode containers off the main thread. Jobs still queued when
// the pool is destroyed are dropped; the running ones finish first.
class AssetWorkerPool {
public:
    explicit AssetWorkerPool(std::size_t threads);
    ~AssetWorkerPool();
    AssetWorkerPool(const AssetWorkerPool&) = delete;
    AssetWorkerPool& operator=(const AssetWorkerPool&) = delete;

    void Submit(std::function<void()> job);

    // The size used by the asset store: small, since reading is mostly waiting on the disk.
    [[nodiscard]] static std::size_t DefaultThreadCount();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace engine
