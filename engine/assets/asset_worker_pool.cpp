/*
 * Runs submitted jobs on a fixed set of threads that share one mutex-guarded queue; each thread
 * sleeps on the condition variable until there is a job or the pool is stopping.
 */
#include "engine/assets/asset_worker_pool.h"

#include <algorithm>
#include <utility>

namespace engine {

AssetWorkerPool::AssetWorkerPool(std::size_t threads) {
    const std::size_t count = std::max<std::size_t>(threads, 1);
    m_threads.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        m_threads.emplace_back([this] { Run(); });
    }
}

AssetWorkerPool::~AssetWorkerPool() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void AssetWorkerPool::Submit(std::function<void()> job) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

std::size_t AssetWorkerPool::DefaultThreadCount() {
    // hardware_concurrency may return 0, which the clamp turns into 2; 6 hardware threads give 3
    // and 16 give 4.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 2, 4);
}

void AssetWorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs with the mutex released, so other workers can take jobs and Submit does not wait
        // for this one.
        job();
    }
}

}  // namespace engine
