#pragma once

#include "core/load_enums.h"
#include "core/resource_info.h"
#include "engine/core/event.h"
#include "engine/event/guard.h"

#include <map>
#include <memory>
#include <string>

// A loading batch: collects the requests a loading phase fires between StartAddUrl and
// EndAddUrl and raises OnLoadComplete on the frame after the last of them has finished.
class LoadingBase : public engine::Guarded {
public:
    LoadingBase() = default;
    LoadingBase(const LoadingBase&) = delete;
    LoadingBase& operator=(const LoadingBase&) = delete;
    ~LoadingBase() override = default;

    engine::Event<> OnLoadComplete;
    // The name of the current loading step.
    std::string Status;

    virtual void Dispose();
    [[nodiscard]] virtual float GetProgress();
    virtual void Reset();
    virtual void StartAddUrl(bool bEnterLoading);
    // Counts `info` once per path, and only while collecting.
    virtual void AddUrl(const std::shared_ptr<ResourceInfo>& info);
    virtual void EndAddUrl();
    virtual void SetLoadingContent(eResourceType type, float fMin, float fMax);
    virtual void Loading();
    virtual void LoadingCompleted();
    virtual void Update();

    // Moves the batch on; every frame and once from EndAddUrl.
    void UpdateProgress();
    // Requests `path` into the memory cache, without a callback.
    static void AddAsset(const std::string& path);

protected:
    std::map<std::string, std::shared_ptr<ResourceInfo>> m_rerquestList;
    eLoadingState m_state = eLoadingState::None;
    float m_TotalProgress = 0.0f;
};
