#pragma once

#include "core/load_enums.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_open_request.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Background-load priority of a request; kept with the request, it changes nothing.
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// What a load hands to its requester: the main asset of the container (or, for a scene path,
// what the scene layer answers for the scene's root). Null when the load failed.
using LoadedObject = std::shared_ptr<const engine::Asset>;
// Called with the requester's own interim text and the loaded object.
using AssetCallback = std::function<void(const std::string& interim, LoadedObject obj)>;

// One load request. Shared between the loader's lists and the batch that counts it, so the
// batch sees the progress the loader writes.
struct ResourceInfo {
    std::string interim;
    std::string originPath;
    std::string url;
    ThreadPriority priority = ThreadPriority::Normal;
    AssetCallback asset;
    eLoadState loadState = eLoadState::LOADSTATE_NONE;
    eLoadLevelState levelState = eLoadLevelState::None;
    LoadedObject obj;
    float progress = 0.0f;
    std::uint8_t byErrorCount = 0;
    std::shared_ptr<engine::AssetOpenRequest> wwwRequest;
    bool bDeterministic = false;
    bool bSaveInMemory = false;
};
