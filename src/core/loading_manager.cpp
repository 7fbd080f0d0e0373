/*
 * Passes calls on to the batch opened last and gives the loader one place to register requests.
 * StartAddUrl sets the batch; later calls fetch it through loadingBase(), which yields null once
 * the batch is gone or released, so forwarding does nothing and progress reads 0.
 */
#include "core/loading_manager.h"

#include "core/loading_base.h"

namespace {

LoadingManager* g_current = nullptr;

}  // namespace

LoadingManager::LoadingManager() {
    g_current = this;
}

LoadingManager::~LoadingManager() {
    // A newer manager may have taken over g_current, and destroying an older one must not clear
    // it.
    if (g_current == this) {
        g_current = nullptr;
    }
}

LoadingManager* LoadingManager::Current() {
    return g_current;
}

void LoadingManager::StartAddUrl(LoadingBase* pLoadingBase, int apacheNum, bool bEnterLoading) {
    APACHE_CONNECT_NUM = apacheNum;
    m_LoadingBase = pLoadingBase;
    m_LoadingBaseAlive = pLoadingBase ? pLoadingBase->GetWeak() : engine::Guarded::Weak{};
    if (pLoadingBase) {
        pLoadingBase->StartAddUrl(bEnterLoading);
    }
}

void LoadingManager::AddUrl(const std::shared_ptr<ResourceInfo>& info) {
    if (auto* batch = loadingBase()) {
        batch->AddUrl(info);
    }
}

void LoadingManager::EndAddUrl() {
    if (auto* batch = loadingBase()) {
        batch->EndAddUrl();
    }
}

float LoadingManager::GetProgress() {
    auto* batch = loadingBase();
    return batch ? batch->GetProgress() : 0.0f;
}

void LoadingManager::Update() {
    if (auto* batch = loadingBase()) {
        batch->UpdateProgress();
    }
}

void LoadingManager::Release() {
    m_LoadingBase = nullptr;
    m_LoadingBaseAlive = {};
}

LoadingBase* LoadingManager::loadingBase() const {
    return m_LoadingBaseAlive.Alive() ? m_LoadingBase : nullptr;
}
