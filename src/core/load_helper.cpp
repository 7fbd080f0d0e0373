/*
 * Serves asset requests through a state machine, one state per pass, and hands the loaded object
 * to whoever asked. A request looks first in the kept containers (deterministic ones only), then
 * in the memory cache; otherwise it joins the served list, or the waiting list when its path is
 * already being served. Update steps the front of the served list and then removes what has
 * completed. Callbacks may call back into the loader, so loops copy or detach an entry before
 * answering it.
 */
#include "core/load_helper.h"

#include "core/loading_manager.h"
#include "core/url_constants.h"
#include "engine/log/log.h"
#include "engine/prefab/prefab_cache.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using InfoPtr = std::shared_ptr<ResourceInfo>;

// Counts the first try too: failures one and two start the request again, and the third ends it.
constexpr std::uint8_t kMaxAttempts = 3;
// A load still running never reports completion.
constexpr float kRunningProgressCap = 0.99f;

// A scene asked for while its object was already cached: answered once that scene has loaded.
struct PendingSceneAnswer {
    std::function<bool()> isDone;
    std::string sceneName;
    std::string interim;
    AssetCallback asset;
};

struct State {
    std::vector<InfoPtr> m_LoadInfoList;
    std::vector<InfoPtr> m_WaitingList;
    // Keyed by requested path. For a scene the entry only shows that it was loaded before: a new
    // request for it starts another load.
    std::map<std::string, LoadedObject, std::less<>> m_AssetBundleDict;
    std::vector<InfoPtr> m_deleteList;
    std::map<std::string, std::shared_ptr<engine::AssetContainer>, std::less<>> m_DeterministicDict;
    std::function<bool()> m_LoadSceneAsync;
    std::vector<PendingSceneAnswer> m_PendingSceneAnswers;
    // Every container opened since the last ClearAll.
    std::vector<std::shared_ptr<engine::AssetContainer>> m_OpenContainers;
    LoadHelper::SceneHook m_SceneHook;
};

State& S() {
    static State state;
    return state;
}

bool IsScenePath(std::string_view path) {
    return path.find(".scene") != std::string_view::npos;
}

std::string SceneName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// A requested path stays inside the data folder: relative, and no ".." step.
bool StaysInsideData(std::string_view path) {
    if (path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // Compares whole steps between slashes, so "a/../b" is refused at its second step while
    // "a..b/c" passes.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

void Answer(const AssetCallback& callback, const std::string& interim, LoadedObject obj) {
    if (callback) {
        callback(interim, std::move(obj));
    }
}

std::function<bool()> StartSceneLoad(const std::string& name) {
    const auto& hook = S().m_SceneHook;
    std::function<bool()> isDone;
    if (hook.loadSceneAsync) {
        isDone = hook.loadSceneAsync(name);
    } else {
        engine::Log::Error("no scene layer to load the scene {}", name);
    }
    // Callers invoke the result unchecked, and calling an empty std::function throws. With no load
    // to poll the answer is "finished", so the request goes on to the object look-up instead of
    // waiting for ever.
    if (!isDone) {
        isDone = [] { return true; };
    }
    return isDone;
}

LoadedObject FindSceneObject(const std::string& name) {
    const auto& hook = S().m_SceneHook;
    return hook.sceneObject ? hook.sceneObject(name) : nullptr;
}

// Takes, one at a time, the waiting requests of `path`, so requests a callback adds for the
// same path are answered too.
void AnswerWaiting(const std::string& path, const LoadedObject& obj) {
    auto& waiting = S().m_WaitingList;
    for (;;) {
        auto found = std::find_if(waiting.begin(), waiting.end(),
                                  [&](const InfoPtr& w) { return w->originPath == path; });
        if (found == waiting.end()) {
            return;
        }
        InfoPtr request = *found;
        waiting.erase(found);
        Answer(request->asset, request->interim, obj);
    }
}

void DropWaiting(const std::string& path) {
    std::erase_if(S().m_WaitingList, [&](const InfoPtr& w) { return w->originPath == path; });
}

// Whether the request's object is ready; fills `obj` when it is.
bool AssetReady(ResourceInfo& info) {
    if (!IsScenePath(info.originPath)) {
        auto container = info.wwwRequest ? info.wwwRequest->Container() : nullptr;
        // The first name in the container is the asset handed out. With no names the object is
        // null, yet the request is ready and its callback runs with null.
        std::vector<std::string> names =
            container ? container->Names() : std::vector<std::string>{};
        info.obj = names.empty() ? nullptr : container->Get(names.front());
        return true;
    }
    auto& state = S();
    // A scene takes at least three INIT passes: one starts the load, one or more poll it, and the
    // last looks up its object.
    switch (info.levelState) {
        case eLoadLevelState::Start:
            state.m_LoadSceneAsync = StartSceneLoad(SceneName(info.originPath));
            info.levelState = eLoadLevelState::Loading;
            return false;
        case eLoadLevelState::Loading:
            if (state.m_LoadSceneAsync()) {
                info.levelState = eLoadLevelState::Completed;
            }
            return false;
        case eLoadLevelState::Completed:
            info.obj = FindSceneObject(SceneName(info.originPath));
            info.levelState = eLoadLevelState::None;
            if (info.obj) {
                // Done whatever bSaveInMemory says; the try_emplace in StepInit then finds the
                // entry and changes nothing.
                state.m_AssetBundleDict.try_emplace(info.originPath, info.obj);
            }
            return true;
        case eLoadLevelState::None:
            return true;
    }
    return true;
}

void StepDoing(const InfoPtr& info) {
    auto& request = *info->wwwRequest;
    if (!request.IsDone()) {
        // The batch completes when the mean progress reaches 1, so a request must stay below that
        // until StepInit has its object.
        info->progress = std::min(request.Progress(), kRunningProgressCap);
        return;
    }
    if (auto container = request.Container()) {
        // This share keeps the container alive after StepInit drops the request, until ClearAll
        // lets it go.
        S().m_OpenContainers.push_back(std::move(container));
        info->loadState = eLoadState::LOADSTATE_ENCRYPT;
        return;
    }
    info->wwwRequest.reset();
    info->byErrorCount = static_cast<std::uint8_t>(info->byErrorCount + 1);
    if (info->byErrorCount < kMaxAttempts) {
        // The next attempt starts from nothing; only the last failure finishes the request.
        info->progress = 0.0f;
        info->loadState = eLoadState::LOADSTATE_READY;
        return;
    }
    // A failed request also counts as finished; otherwise the batch that holds it would never
    // complete.
    info->progress = 1.0f;
    engine::Log::Error("Load error{}{}", std::string(151, '.'), info->url);
    info->loadState = eLoadState::LOADSTATE_COMPLETE;
    DropWaiting(info->originPath);
    Answer(info->asset, info->interim, nullptr);
}

void StepInit(const InfoPtr& info) {
    if (!AssetReady(*info)) {
        return;
    }
    // Caching comes before answering, so a callback that asks for the same asset again finds it in
    // memory. If it was not saved, the new request joins the waiting list, because this one is
    // still being served, and AnswerWaiting takes it in the same pass.
    LoadedObject obj = info->obj;
    if (obj && info->bSaveInMemory) {
        S().m_AssetBundleDict.try_emplace(info->originPath, obj);
    }
    if (!IsScenePath(info->originPath)) {
        info->wwwRequest.reset();
    }
    info->progress = 1.0f;
    info->loadState = eLoadState::LOADSTATE_COMPLETE;
    Answer(info->asset, info->interim, obj);
    AnswerWaiting(info->originPath, obj);
}

// If its container is ready by the second pass, a plain asset is opened in pass 1, found open in
// 2, moved on in 3, answered in 4 and removed in 5. It holds its place in the served list
// throughout.
void Step(const InfoPtr& info) {
    switch (info->loadState) {
        case eLoadState::LOADSTATE_READY:
            info->wwwRequest = engine::AssetContainer::OpenAsync(info->url);
            info->loadState = eLoadState::LOADSTATE_DOING;
            break;
        case eLoadState::LOADSTATE_DOING:
            StepDoing(info);
            break;
        case eLoadState::LOADSTATE_ENCRYPT:
            // Containers are read as stored: there is nothing to unscramble at run time.
            info->loadState = eLoadState::LOADSTATE_INIT;
            break;
        case eLoadState::LOADSTATE_INIT:
            StepInit(info);
            break;
        case eLoadState::LOADSTATE_COMPLETE:
            S().m_deleteList.push_back(info);
            info->loadState = eLoadState::LOADSTATE_NONE;
            break;
        case eLoadState::LOADSTATE_NONE:
            break;
    }
}

void AnswerLoadedScenes() {
    auto& pending = S().m_PendingSceneAnswers;
    // The index advances only past unfinished entries, because erasing shifts the next one into
    // the same place. The entry leaves the list before its callback runs, as that may append to
    // the list.
    for (std::size_t i = 0; i < pending.size();) {
        if (!pending[i].isDone()) {
            ++i;
            continue;
        }
        PendingSceneAnswer done = std::move(pending[i]);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        Answer(done.asset, done.interim, FindSceneObject(done.sceneName));
    }
}

}  // namespace

void LoadHelper::SetSceneHook(SceneHook hook) {
    S().m_SceneHook = std::move(hook);
}

void LoadHelper::LoadObject(const std::string& interim, const std::string& path,
                            ThreadPriority priority, AssetCallback asset, bool bDeterministic,
                            bool bSaveInMemory) {
    // Both values end the call silently: the callback is not run, unlike for a refused path, which
    // is answered with null.
    if (path.empty() || path == "0") {
        return;
    }
    if (!StaysInsideData(path)) {
        engine::Log::Error("refused asset path outside the data folder: {}", path);
        Answer(asset, interim, nullptr);
        return;
    }
    auto& state = S();
    if (bDeterministic) {
        auto kept = state.m_DeterministicDict.find(path);
        if (kept != state.m_DeterministicDict.end()) {
            Answer(asset, interim, kept->second ? kept->second->MainAsset() : nullptr);
            return;
        }
    }
    auto cached = state.m_AssetBundleDict.find(path);
    if (cached != state.m_AssetBundleDict.end()) {
        if (IsScenePath(path)) {
            // Each such answer polls its own scene load, leaving the served scene's alone.
            std::string name = SceneName(path);
            // Must run before `name` is moved into the entry below. The cached object is not
            // handed out; the scene's object is looked up afresh once this load has finished.
            auto isDone = StartSceneLoad(name);
            state.m_PendingSceneAnswers.push_back(
                {std::move(isDone), std::move(name), interim, std::move(asset)});
        } else {
            Answer(asset, interim, cached->second);
        }
        return;
    }

    auto info = std::make_shared<ResourceInfo>();
    info->interim = interim;
    info->originPath = path;
    info->url = URLConstants::GetResourceFullPath(path);
    info->priority = priority;
    info->asset = std::move(asset);
    info->bDeterministic = bDeterministic;
    info->bSaveInMemory = bSaveInMemory;
    info->loadState = eLoadState::LOADSTATE_READY;
    info->levelState = eLoadLevelState::Start;
    // Only the first request for a path joins the batch, which shares the ResourceInfo whose
    // progress the loader updates. A repeat waits for that load, or is dropped when it has no
    // callback to answer.
    if (!IsExistSameUrl(path)) {
        state.m_LoadInfoList.push_back(info);
        if (auto* manager = LoadingManager::Current()) {
            manager->AddUrl(info);
        }
    } else if (info->asset) {
        state.m_WaitingList.push_back(std::move(info));
    }
}

void LoadHelper::Update() {
    auto& state = S();
    AnswerLoadedScenes();
    // A negative bound would become a huge size_t, hence the max with 0. With a bound of 4 and ten
    // requests, the first four are stepped and later ones move up as those are removed. Requests
    // added by callbacks during the loop do not raise `n`.
    const std::size_t limit =
        static_cast<std::size_t>(std::max(0, LoadingManager::APACHE_CONNECT_NUM));
    const std::size_t n = std::min(limit, state.m_LoadInfoList.size());
    for (std::size_t i = 0; i < n; ++i) {
        // A copy: a callback may add requests and move the list's storage.
        InfoPtr info = state.m_LoadInfoList[i];
        Step(info);
    }
    for (const InfoPtr& done : state.m_deleteList) {
        std::erase(state.m_LoadInfoList, done);
    }
    state.m_deleteList.clear();
}

void LoadHelper::RemoveObject(const std::string& path, bool bDestroyObject) {
    auto& state = S();
    auto cached = state.m_AssetBundleDict.find(path);
    if (cached == state.m_AssetBundleDict.end()) {
        return;
    }
    if (bDestroyObject && cached->second && IsScenePath(path) &&
        state.m_SceneHook.destroySceneObject) {
        state.m_SceneHook.destroySceneObject(SceneName(path));
    }
    // An asset's data goes with its last holder; dropping the cache's share is the destroy.
    state.m_AssetBundleDict.erase(cached);
    engine::PrefabCache::Remove(path);
}

void LoadHelper::ClearAll() {
    auto& state = S();
    // Assets already handed out are shared: closing only ends the containers' own look-ups.
    for (const auto& container : state.m_OpenContainers) {
        container->Close();
    }
    state.m_OpenContainers.clear();
    for (const auto& [path, container] : state.m_DeterministicDict) {
        if (container) {
            container->Close();
        }
    }
    engine::Log::Info("ClearAll");
}

void LoadHelper::ClearDeterministicList() {
    auto& kept = S().m_DeterministicDict;
    for (auto it = kept.begin(); it != kept.end();) {
        const std::string& key = it->first;
        // Matched anywhere in the path, so "ui/panel_shop.ab" stays.
        if (key.find(".shader") != std::string::npos || key.find("panel_") != std::string::npos) {
            ++it;
            continue;
        }
        // An entry that is null or no longer open is only logged; it leaves the map either way.
        if (it->second && it->second->IsOpen()) {
            it->second->Close();
        } else {
            engine::Log::Error("assetbundle has already released!:{}", key);
        }
        it = kept.erase(it);
    }
}

void LoadHelper::RemoveDeterministic(const std::string& sPath) {
    auto& kept = S().m_DeterministicDict;
    auto found = kept.find(sPath);
    if (found == kept.end()) {
        return;
    }
    if (found->second) {
        found->second->Close();
    }
    kept.erase(found);
}

// A request counts until the Update that removes it, so for a short while after its callback has
// run as well.
bool LoadHelper::IsExistSameUrl(const std::string& path) {
    const auto& served = S().m_LoadInfoList;
    return std::any_of(served.begin(), served.end(),
                       [&](const InfoPtr& info) { return info->originPath == path; });
}

void LoadHelper::KeepContainer(const std::string& path,
                               std::shared_ptr<engine::AssetContainer> container) {
    // A second call for the same path replaces the earlier container. Null may be stored too;
    // LoadObject then answers null.
    S().m_DeterministicDict[path] = std::move(container);
}
