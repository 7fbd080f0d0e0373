/*
 * Tracks how far a group of load requests has come and tells listeners when it is finished.
 * Requests are taken in only between StartAddUrl and EndAddUrl; after that UpdateProgress averages
 * the progress the loader writes into the shared ResourceInfo objects. Completion takes two calls:
 * one notices it, the next raises OnLoadComplete.
 */
#include "core/loading_base.h"

#include "core/load_helper.h"

void LoadingBase::Dispose() {
    m_rerquestList.clear();
    m_state = eLoadingState::None;
    m_TotalProgress = 0.0f;
}

float LoadingBase::GetProgress() {
    return m_TotalProgress;
}

void LoadingBase::Reset() {
    m_state = eLoadingState::None;
    m_TotalProgress = 0.0f;
    m_rerquestList.clear();
}

void LoadingBase::StartAddUrl(bool /*bEnterLoading*/) {
    m_state = eLoadingState::AddUrl;
}

void LoadingBase::AddUrl(const std::shared_ptr<ResourceInfo>& info) {
    if (m_state != eLoadingState::AddUrl || !info) {
        return;
    }
    m_rerquestList.try_emplace(info->originPath, info);
}

void LoadingBase::EndAddUrl() {
    m_state = eLoadingState::Loading;
    UpdateProgress();
}

void LoadingBase::SetLoadingContent(eResourceType /*type*/, float /*fMin*/, float /*fMax*/) {}

void LoadingBase::Loading() {}

void LoadingBase::LoadingCompleted() {
    OnLoadComplete.Invoke();
}

void LoadingBase::Update() {}

void LoadingBase::UpdateProgress() {
    // Handlers of OnLoadComplete may dispose of the batch's owner, and the batch with it.
    const Weak alive = GetWeak();
    switch (m_state) {
        case eLoadingState::Loading: {
            // An empty batch would divide by zero below, so it completes at once and the next call
            // raises the event.
            if (m_rerquestList.empty()) {
                m_state = eLoadingState::Completed;
                m_TotalProgress = 1.0f;
                return;
            }
            float sum = 0.0f;
            for (const auto& [path, info] : m_rerquestList) {
                sum += info->progress;
            }
            const float mean = sum / static_cast<float>(m_rerquestList.size());
            m_TotalProgress = mean;
            Loading();
            // Requests at 1 and 0.99 give 0.995, so the batch goes on.
            if (mean >= 1.0f) {
                m_state = eLoadingState::Completed;
            }
            break;
        }
        case eLoadingState::Completed:
            // Reset comes first because a handler may open a new batch on this object, which a
            // later reset would wipe.
            Reset();
            LoadingCompleted();
            break;
        case eLoadingState::None:
        case eLoadingState::AddUrl:
            break;
    }
    if (alive) {
        Update();
    }
}

void LoadingBase::AddAsset(const std::string& path) {
    LoadHelper::LoadObject("", path, ThreadPriority::Normal, nullptr, false, true);
}
