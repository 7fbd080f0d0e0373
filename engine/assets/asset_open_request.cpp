/*
 * Lets the main thread follow one container open to its end. Each getter except Path calls Poll
 * first, which either reads the file on the spot or picks up a worker's result; Finish then
 * records the outcome once. Nothing moves forward unless the handle is polled.
 */
#include "engine/assets/asset_open_request.h"

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"

#include <utility>

namespace engine {

AssetOpenRequest::AssetOpenRequest(Key /*key*/, std::filesystem::path path, bool runOnPoll)
    : m_path(std::move(path)), m_runOnPoll(runOnPoll) {}

// For assets already in the store's cache: the request starts out finished, so Poll never touches
// m_work.
AssetOpenRequest::AssetOpenRequest(Key /*key*/, std::shared_ptr<AssetContainer> opened)
    : m_path(opened->Path()), m_finished(true), m_container(std::move(opened)) {}

bool AssetOpenRequest::IsDone() {
    Poll();
    return m_finished;
}

float AssetOpenRequest::Progress() {
    Poll();
    return m_finished ? 1.0f : m_work->progress.load(std::memory_order_relaxed);
}

std::shared_ptr<AssetContainer> AssetOpenRequest::Container() {
    Poll();
    return m_container;
}

const std::string& AssetOpenRequest::Error() {
    Poll();
    return m_error;
}

void AssetOpenRequest::Poll() {
    if (m_finished) {
        return;
    }
    if (m_runOnPoll) {
        Finish(ContainerReader::ReadFile(m_path, &m_work->progress));
        return;
    }
    // The acquire load pairs with the worker's release store, so a true flag means the result is
    // completely written.
    if (m_work->done.load(std::memory_order_acquire)) {
        ContainerReader::Result result;
        {
            const std::lock_guard lock(m_work->mutex);
            result = std::move(m_work->result);
        }
        Finish(std::move(result));
    }
}

void AssetOpenRequest::Finish(ContainerReader::Result result) {
    m_finished = true;
    if (!result.Ok()) {
        m_error = std::move(result.error);
        Log::Warning("asset container failed to open: {}", m_error);
        return;
    }
    // The store copies the list first, because the next line moves it into the container.
    AssetStore::Instance().Remember(m_path, result.assets);
    m_container = std::make_shared<AssetContainer>(m_path, std::move(result.assets));
}

}  // namespace engine
