#pragma once

#include "core/resource_info.h"
#include "engine/event/guard.h"

#include <memory>

class LoadingBase;

// Holds the current loading batch and the loader's concurrency bound. Owned by the root
// behaviour; the loader registers its requests with the manager made last.
class LoadingManager {
public:
    // How many requests the loader serves at once; 0 until the first batch sets it.
    inline static int APACHE_CONNECT_NUM = 0;

    LoadingManager();
    ~LoadingManager();
    LoadingManager(const LoadingManager&) = delete;
    LoadingManager& operator=(const LoadingManager&) = delete;

    // The live manager, or null; for the current call only.
    [[nodiscard]] static LoadingManager* Current();

    // Makes `pLoadingBase` the current batch and opens it; it must outlive its time as current
    // or be forgotten safely (a batch that is gone is skipped).
    void StartAddUrl(LoadingBase* pLoadingBase, int apacheNum, bool bEnterLoading);
    void AddUrl(const std::shared_ptr<ResourceInfo>& info);
    void EndAddUrl();
    // 0 without a batch.
    [[nodiscard]] float GetProgress();
    // Advances the current batch; every frame.
    void Update();
    void Release();

    // The current batch, or null; for the current call only.
    [[nodiscard]] LoadingBase* loadingBase() const;

private:
    LoadingBase* m_LoadingBase = nullptr;
    engine::Guarded::Weak m_LoadingBaseAlive;
};
