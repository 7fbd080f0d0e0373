/*
 * Takes the game into a scene through a fixed list of weighted steps, run one at a time.
 * EnterScene resets the progress and starts the first step; a step opens a batch with the
 * LoadingManager, queues its loads and closes the batch. LoadingCompleted then adds the step's
 * weight and starts the next one, and after the last step LoadOver places the dynamic objects and
 * drops the working data. Later steps read what earlier ones stored, such as the scene config and
 * the dependency lists, so their order matters. The scene itself is built through a hook given to
 * LoadHelper once.
 */
#include "core/base_scene_loading.h"

#include "core/base_scene_controller.h"
#include "core/dynamic_shader.h"
#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "core/scene_wrapper.h"
#include "core/url_constants.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/asset_open_request.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/prefab/prefab_builder.h"
#include "engine/prefab/prefab_cache.h"
#include "engine/prefab/prefab_fields.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace {

// The layer CreateDynamic gives to the objects it places.
constexpr int kDynamicLayer = 2;

// Group key → the group parent's path under the scene's root object.
constexpr std::array<std::pair<const char*, const char*>, 12> kGroupParents{{
    {"adorneffect", "DynamicObject/AdornEffect"},
    {"building", "DynamicObject/Building"},
    {"environment", "DynamicObject/Environment"},
    {"gut", "DynamicObject/GUT"},
    {"other", "DynamicObject/Other"},
    {"tree", "DynamicObject/Tree"},
    {"usableeffect", "DynamicObject/UsableEffect"},
    {"weather", "DynamicObject/Weather"},
    {"terrain", "DynamicObject/Terrain"},
    {"tile", "DynamicObject/Tile"},
    {"tiles_groups", "DynamicObject/Tiles_Groups"},
    {"waypoints", "DynamicObject/Waypoints"},
}};

std::string ToLower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Returns the first root with this name among the loaded scenes, or null. It finds built scenes
// because BuildScene renames the root to the scene's name.
engine::GameObject* FindSceneRoot(const std::string& name) {
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->Name() == name) {
                return root;
            }
        }
    }
    return nullptr;
}

// The scene assets built so far, by scene name: what the loader hands a scene's requester.
std::map<std::string, LoadedObject>& SceneAssets() {
    static std::map<std::string, LoadedObject> assets;
    return assets;
}

// Makes the scene `name` from its tree: a new active engine scene holding the tree's root.
void BuildScene(const std::string& name, const std::shared_ptr<engine::AssetContainer>& container) {
    // A missing container, a missing main asset and an asset without JSON all end here, before any
    // engine scene is made, and no entry is added to SceneAssets.
    LoadedObject asset = container ? container->MainAsset() : nullptr;
    if (!asset || !asset->Json()) {
        engine::Log::Error("the scene {} could not be read", name);
        return;
    }
    std::unique_ptr<engine::GameObject> tree =
        engine::PrefabBuilder::Default().Build(*asset->Json());
    if (!tree) {
        return;
    }
    // The new scene has to exist first, so that the root instantiated next lands in it. The tree
    // is only the pattern for that copy and goes away when this function returns.
    engine::SceneManager::LoadScene(name);
    engine::GameObject& root = engine::Object::Instantiate(*tree);
    root.SetName(name);
    SceneAssets()[name] = std::move(asset);
}

// Starts opening the container at once and returns a function to be polled. It answers false while
// the request runs; the first poll after that builds the scene within the call and answers true.
// True means finished, not succeeded: BuildScene may have logged an error instead of making a
// scene.
std::function<bool()> LoadSceneAsync(const std::string& name) {
    auto request = engine::AssetContainer::OpenAsync(
        URLConstants::GetResourceFullPath(URLConstants::GetScenePath(name)));
    // Shared, because copies of the returned function must agree on whether the scene was built; a
    // flag held by value would let each copy build it again.
    auto built = std::make_shared<bool>(false);
    return [request, built, name] {
        if (*built) {
            return true;
        }
        if (!request->IsDone()) {
            return false;
        }
        *built = true;
        BuildScene(name, request->Container());
        return true;
    };
}

void RegisterCamera() {
    engine::PrefabBuilder& builder = engine::PrefabBuilder::Default();
    // A "Camera" component that is already registered stays in place.
    if (builder.HasComponent("Camera")) {
        return;
    }
    builder.RegisterComponent("Camera", [](engine::GameObject& object, const nlohmann::json& node) {
        engine::PrefabFields fields(object, node, "Camera");
        auto& camera = object.AddComponent<engine::Camera>();
        // A field that is absent leaves the camera's own default untouched.
        if (auto size = fields.Float("orthographicSize")) {
            camera.SetOrthographicSize(*size);
        }
        if (auto color = fields.ColorValue("backgroundColor")) {
            camera.SetBackgroundColor(*color);
        }
    });
}

}  // namespace

BaseSceneLoading::BaseSceneLoading() {
    InstallSceneHook();
}

// Runs its body once per process, however many loaders are constructed. The hook's functions
// capture nothing, so they stay valid after the loader that installed them is gone.
void BaseSceneLoading::InstallSceneHook() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    RegisterCamera();
    LoadHelper::SceneHook hook;
    hook.loadSceneAsync = LoadSceneAsync;
    hook.sceneObject = [](const std::string& name) -> LoadedObject {
        auto found = SceneAssets().find(name);
        // The entry in SceneAssets stays when the scene's root is destroyed, so the live root is
        // checked too; otherwise a scene already torn down would still be reported as loaded.
        if (found == SceneAssets().end() || !FindSceneRoot(name)) {
            return nullptr;
        }
        return found->second;
    };
    hook.destroySceneObject = [](const std::string& name) {
        engine::Object::Destroy(FindSceneRoot(name));
    };
    LoadHelper::SetSceneHook(std::move(hook));
}

void BaseSceneLoading::Dispose() {
    LoadingBase::Dispose();
    // With the steps gone, the next EnterScene builds the list anew.
    m_sceneSteps.clear();
    m_sceneConfigDict.clear();
    m_DynamicLoaderDict.clear();
    m_faterTrans.clear();
    m_dynamicList.clear();
    m_textureList.clear();
    m_shaderList.clear();
    m_materialList.clear();
    // The pointer and its life marker are reset together, since LoadDynamic trusts the pointer
    // only while the marker holds.
    m_baseScene = nullptr;
    m_baseSceneAlive = {};
}

// Rounds the progress to four decimals: 0.33333 becomes 3333.3, then 3333, and is returned as
// 0.3333.
float BaseSceneLoading::GetProgress() {
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(m_sceneProcess) * 10000.0) /
                              10000.0);
}

void BaseSceneLoading::Loading() {
    if (m_ByStep >= m_sceneSteps.size()) {
        return;
    }
    // The weights of the finished steps plus the finished share of the current one. In
    // LoadDynamic, for example, the earlier steps give 0.5 and the weight is 0.25, so a batch
    // progress of 0.4 makes 0.5 + 0.4 * 0.25 = 0.6.
    const float candidate =
        m_sceneCumulateprocess + m_TotalProgress * m_sceneSteps[m_ByStep].process;
    // Keeps the shown progress from falling back when a batch reports less than before.
    m_sceneProcess = std::max(m_sceneProcess, candidate);
}

void BaseSceneLoading::LoadingCompleted() {
    // Taken before the base call, because this loader may no longer exist when that call returns.
    const Weak alive = GetWeak();
    LoadingBase::LoadingCompleted();
    // The scene step ends only through the scene's own arrival.
    if (!alive || Status == "LoadScene" || m_ByStep >= m_sceneSteps.size()) {
        return;
    }
    // The weight is added before the index moves on, so that the next step's progress starts where
    // this one ended.
    m_sceneCumulateprocess += m_sceneSteps[m_ByStep].process;
    ++m_ByStep;
    if (m_ByStep < m_sceneSteps.size()) {
        LoadStep();
        return;
    }
    // Replaces the estimate made by Loading with the exact sum of the finished weights.
    m_sceneProcess = m_sceneCumulateprocess;
    LoadOver();
}

void BaseSceneLoading::EnterScene(unsigned sceneID, bool enterLoading) {
    std::optional<std::string> path = FindScenePath(sceneID);
    // An unknown scene ID leaves the loader's state as it was and starts nothing.
    if (!path) {
        return;
    }
    m_CSVMapData = SceneRow{sceneID, std::move(*path)};
    m_ByStep = 0;
    m_sceneProcess = 0.0f;
    m_sceneCumulateprocess = 0.0f;
    m_EnterLoading = enterLoading;
    // The list survives LoadOver, so a second EnterScene reuses it. The nine weights add up to
    // 1.0; a weight that changes needs another one to make up for it.
    if (m_sceneSteps.empty()) {
        // The steps belong to this loader, so they may call it directly.
        m_sceneSteps = {
            {0.1f, [this] { LoadConfig(); }},    {0.05f, [this] { LoadDynamicConfig(); }},
            {0.1f, [this] { LoadTexture(); }},   {0.05f, [this] { LoadShader(); }},
            {0.05f, [this] { LoadMaterial(); }}, {0.15f, [this] { LoadScene(); }},
            {0.25f, [this] { LoadDynamic(); }},  {0.1f, [this] { LoadOtherData(); }},
            {0.15f, [this] { LoadOther(); }},
        };
    }
    LoadStep();
}

// Starts the current controller with the ID of the scene being entered. The result may be null,
// and without a scene row the controller is returned without being started.
BaseSceneController* BaseSceneLoading::InitScene() {
    BaseSceneController* controller = SceneWrapper::Instance().GetCurrentScene();
    if (controller && m_CSVMapData) {
        controller->Init(m_CSVMapData->id);
    }
    return controller;
}

void BaseSceneLoading::StartLoading() {
    if (LoadingManager* manager = LoadingManager::Current()) {
        manager->StartAddUrl(this, 16, true);
    }
}

void BaseSceneLoading::EndLoading() {
    if (LoadingManager* manager = LoadingManager::Current()) {
        manager->EndAddUrl();
    }
}

void BaseSceneLoading::LoadStep() {
    if (m_ByStep < m_sceneSteps.size()) {
        // A copy: the step may replace the list.
        auto step = m_sceneSteps[m_ByStep].callback;
        step();
    }
}

// Null both when the config was never asked for and when it is a placeholder still waiting for its
// answer or left by an unreadable file, so callers need only one check.
const SceneConfigHolder* BaseSceneLoading::SceneConfig() const {
    auto found = m_sceneConfigDict.find(m_SceneName);
    return found == m_sceneConfigDict.end() ? nullptr : found->second.get();
}

namespace {

// Opens a step's batch; false without a loading manager.
bool OpenBatch(LoadingBase* batch, int apacheNum, bool bEnterLoading) {
    LoadingManager* manager = LoadingManager::Current();
    if (!manager) {
        return false;
    }
    manager->StartAddUrl(batch, apacheNum, bEnterLoading);
    return true;
}

void CloseBatch() {
    if (LoadingManager* manager = LoadingManager::Current()) {
        manager->EndAddUrl();
    }
}

}  // namespace

void BaseSceneLoading::LoadConfig() {
    Status = "LoadConfig";
    // This first batch alone passes on the caller's enterLoading wish; the later steps pass false.
    if (!OpenBatch(this, 20, m_EnterLoading)) {
        return;
    }
    m_SceneName = m_CSVMapData ? m_CSVMapData->sPath : std::string();
    if (!m_sceneConfigDict.contains(m_SceneName)) {
        // The empty entry marks the config as asked for, so the same scene is not requested twice
        // while the entry exists.
        m_sceneConfigDict.emplace(m_SceneName, nullptr);
        LoadHelper::LoadObject(
            m_SceneName, URLConstants::GetSceneConfigPath(m_SceneName), ThreadPriority::Normal,
            engine::Guard(this,
                          [this](const std::string& interim, const LoadedObject& obj) {
                              const nlohmann::json* tree = obj ? obj->Json() : nullptr;
                              // Files the result under interim, which has to equal the name given
                              // as first argument for SceneConfig to find it. A file without JSON
                              // is stored as null.
                              m_sceneConfigDict[interim] =
                                  tree ? SceneConfigHolder::FromJson(*tree) : nullptr;
                          }),
            false, true);
    }
    CloseBatch();
}

void BaseSceneLoading::LoadDynamicConfig() {
    Status = "LoadDynamicConfig";
    // Depends on LoadConfig having stored the scene's config under m_SceneName.
    const SceneConfigHolder* config = SceneConfig();
    if (!config) {
        engine::Log::Error("LoadDynamicConfig error:{}", m_SceneName);
        return;
    }
    if (!OpenBatch(this, 50, false)) {
        return;
    }
    if (config->content) {
        for (const SceneConfigElement& element : *config->content) {
            // Elements that share a name share one dependency file: three elements with the same
            // sName cause a single load.
            if (m_DynamicLoaderDict.contains(element.sName)) {
                continue;
            }
            m_DynamicLoaderDict.emplace(element.sName, nullptr);
            LoadHelper::LoadObject(
                element.sName, URLConstants::GetSceneDynamicPath(element.sName),
                ThreadPriority::Normal,
                engine::Guard(this,
                              [this](const std::string& interim, const LoadedObject& obj) {
                                  const nlohmann::json* tree = obj ? obj->Json() : nullptr;
                                  m_DynamicLoaderDict[interim] =
                                      tree ? DynamicDependenciesHolder::FromJson(*tree) : nullptr;
                              }),
                false, true);
        }
    }
    CloseBatch();
}

// Gathers one kind of dependency from the loaded dynamic configs and queues each name once. The
// member pointer picks the list to read, and path turns a name into its resource path. For
// example, the lists {"a", "0"} and {"a", "b"} give the names a and b.
void BaseSceneLoading::LoadDependencies(const char* status,
                                        std::vector<std::string> DynamicDependenciesHolder::*list,
                                        std::vector<std::string>& names,
                                        std::string (*path)(std::string_view name)) {
    Status = status;
    if (!OpenBatch(this, 50, false)) {
        return;
    }
    names.clear();
    for (const auto& [dynamicName, holder] : m_DynamicLoaderDict) {
        // Dynamic configs that could not be read stay null in the map and contribute nothing.
        if (!holder) {
            continue;
        }
        for (const std::string& name : (*holder).*list) {
            if (name != "0" && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    for (const std::string& name : names) {
        // No callback is given, so the loaded assets are not handed back here; only their names
        // stay in the list.
        LoadHelper::LoadObject("", path(name), ThreadPriority::Normal, nullptr, true, true);
    }
    CloseBatch();
}

void BaseSceneLoading::LoadTexture() {
    LoadDependencies("LoadTexture", &DynamicDependenciesHolder::textureList, m_textureList,
                     URLConstants::GetSceneTexturePath);
}

void BaseSceneLoading::LoadShader() {
    LoadDependencies("LoadShader", &DynamicDependenciesHolder::shaderList, m_shaderList,
                     URLConstants::GetSceneShaderPath);
}

void BaseSceneLoading::LoadMaterial() {
    LoadDependencies("LoadMaterial", &DynamicDependenciesHolder::materialList, m_materialList,
                     URLConstants::GetSceneMaterialsPath);
}

void BaseSceneLoading::LoadScene() {
    Status = "LoadScene";
    if (!OpenBatch(this, 30, false)) {
        return;
    }
    // The controller must be started before LoadDynamic, which asks it for the scene's root
    // object.
    m_baseScene = InitScene();
    m_baseSceneAlive = m_baseScene ? m_baseScene->GetWeak() : engine::Guarded::Weak{};
    if (m_baseScene) {
        SetSceneCallback(*m_baseScene, engine::Guard(this, [this] {
            // The status has to change before the call: LoadingCompleted returns early while it
            // reads "LoadScene". The end of the batch alone therefore does not leave this step;
            // only this callback does.
            Status = "LoadSceneFinish";
            LoadingCompleted();
        }));
    }
    CloseBatch();
}

void BaseSceneLoading::LoadDynamic() {
    Status = "LoadDynamic";
    const SceneConfigHolder* config = SceneConfig();
    if (!config) {
        engine::Log::Error("LoadDynamic error:{}", m_SceneName);
        return;
    }
    if (!OpenBatch(this, 50, false)) {
        return;
    }
    // The controller may have gone since LoadScene, so the pointer is used only while its marker
    // holds. Without a scene object no group parents are found.
    m_sceneObject = (m_baseSceneAlive && m_baseScene) ? m_baseScene->GetSceneObj() : nullptr;
    m_faterTrans.clear();
    if (engine::GameObject* scene = m_sceneObject.Get()) {
        for (const auto& [key, childPath] : kGroupParents) {
            // A group the scene does not have is left out of the map, and CreateDynamic then finds
            // no parent for its elements.
            if (engine::Transform* parent = scene->transform().Find(childPath)) {
                m_faterTrans.emplace(key, *parent);
            }
        }
    }
    if (config->content) {
        for (std::size_t i = 0; i < config->content->size(); ++i) {
            const SceneConfigElement& element = (*config->content)[i];
            std::string path = URLConstants::GetScenePrefabPath(element.sParentName, element.sName);
            // Elements with the same parent and name resolve to one path, so they share a load. If
            // elements 0 and 3 match, one entry holds the indices {0, 3} and later yields two
            // objects.
            auto known =
                std::find_if(m_dynamicList.begin(), m_dynamicList.end(),
                             [&](const stSceneDynamicInfo& info) { return info.path == path; });
            if (known != m_dynamicList.end()) {
                known->m_idList.push_back(static_cast<int>(i));
                continue;
            }
            // The entry goes in before the load is asked for, so that even an immediate answer
            // finds it.
            m_dynamicList.push_back({path, {static_cast<int>(i)}, nullptr});
            LoadHelper::LoadObject(
                path, path, ThreadPriority::Normal,
                engine::Guard(this,
                              [this](const std::string& interim, const LoadedObject& obj) {
                                  // Searches by path instead of keeping a reference to the entry,
                                  // since the list still grows while loads are being queued and
                                  // may be cleared before an answer comes.
                                  for (stSceneDynamicInfo& info : m_dynamicList) {
                                      if (info.path == interim) {
                                          info.obj = obj;
                                      }
                                  }
                              }),
                false, true);
        }
    }
    CloseBatch();
}

void BaseSceneLoading::LoadOtherData() {
    Status = "LoadOtherData";
    if (!OpenBatch(this, 20, false)) {
        return;
    }
    // Loads queued in this call belong to the open batch, so it must run before CloseBatch.
    OtherDataLoadings();
    CloseBatch();
}

void BaseSceneLoading::LoadOther() {
    Status = "LoadOther";
    if (!OpenBatch(this, 30, false)) {
        return;
    }
    OtherLoadings();
    CloseBatch();
}

void BaseSceneLoading::LoadOver() {
    Status = "LoadOver";
    m_sceneProcess += 0.1f;
    // Must come before the clean-up below, because it reads the config, the group parents and the
    // dynamic list. It also comes before LoadSceneCompleted, so the placed objects already exist
    // when that runs.
    CreateDynamic();
    const Weak alive = GetWeak();
    LoadSceneCompleted();
    // LoadSceneCompleted may end this loader's life; the members must not be touched after that.
    if (!alive) {
        return;
    }
    m_faterTrans.clear();
    m_textureList.clear();
    m_shaderList.clear();
    m_materialList.clear();
    m_dynamicList.clear();
    LoadHelper::ClearDeterministicList();
    m_DynamicLoaderDict.clear();
    m_sceneConfigDict.clear();
}

void BaseSceneLoading::CreateDynamic() {
    Status = "CreateDynamic";
    const SceneConfigHolder* config = SceneConfig();
    if (!config) {
        engine::Log::Error("CreateDynamic error:{}", m_SceneName);
        return;
    }
    const std::vector<SceneConfigElement> none;
    const std::vector<SceneConfigElement>& elements = config->content ? *config->content : none;
    for (const stSceneDynamicInfo& info : m_dynamicList) {
        const engine::GameObject* original =
            info.obj ? engine::PrefabCache::Get(info.path, info.obj) : nullptr;
        // A prefab that did not load is skipped with all its placements; the others are still
        // made.
        if (!original) {
            continue;
        }
        // Each index points into the config's element list as LoadDynamic saw it, and each one
        // gives a separate copy of the same prefab. The range check covers a list that is now
        // shorter or absent.
        for (int index : info.m_idList) {
            if (index < 0 || static_cast<std::size_t>(index) >= elements.size()) {
                continue;
            }
            const SceneConfigElement& element = elements[static_cast<std::size_t>(index)];
            auto parent = m_faterTrans.find(element.sParentName);
            // Null when the element's group has no entry; the copy is then made without a parent.
            engine::Transform* parentTransform =
                parent == m_faterTrans.end() ? nullptr : parent->second.Get();
            engine::GameObject& copy = engine::Object::Instantiate(*original, parentTransform);
            // The object's name is stored in lower case, so "Tree_A" has to be looked up as
            // "tree_a".
            copy.SetName(ToLower(element.sRealName));
            // The config's position, rotation and scale are relative to the group parent, so they
            // are set as local values after the copy has been attached.
            copy.transform().SetLocalPosition(element.position);
            copy.transform().SetLocalEulerAngles(element.rotation);
            copy.transform().SetLocalScale(element.scale);
            copy.SetLayer(kDynamicLayer);
            // This platform's renderers are sprites: no mesh renderer takes a light map, and
            // there is no animation or particle emitter to switch by visibility.
            DynamicShader::ReplaceUnSupportShader(&copy);
        }
    }
}
