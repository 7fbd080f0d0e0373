/*
 * Opens and closes a batch on the current loading manager, passing this object as the batch;
 * StartLoading has to come before EndLoading.
 */
#include "core/client_init_loading.h"

#include "core/loading_manager.h"
#include "engine/log/log.h"

namespace {

constexpr int kStartUpConnections = 8;

}  // namespace

void ClientInitLoading::StartLoading() {
    auto* manager = LoadingManager::Current();
    if (!manager) {
        engine::Log::Error("no loading manager to open the start-up batch");
        return;
    }
    manager->StartAddUrl(this, kStartUpConnections, true);
}

void ClientInitLoading::EndLoading() {
    // With no manager there is nothing to close.
    if (auto* manager = LoadingManager::Current()) {
        manager->EndAddUrl();
    }
}
