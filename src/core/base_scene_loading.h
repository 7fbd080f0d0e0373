#pragma once

#include "core/loading_base.h"
#include "core/resource_info.h"
#include "core/scene_config_holder.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BaseSceneController;

// One weighted loading step of a scene.
struct SceneStep {
    // The step's share of the overall progress.
    float process = 0.0f;
    std::function<void()> callback;
};

// One dynamic template and the configuration elements placed from it.
struct stSceneDynamicInfo {
    std::string path;
    std::vector<int> m_idList;
    LoadedObject obj;
};

// The loader of a real scene: a loading batch that walks nine weighted steps (configuration,
// dependency lists, textures, shaders, materials, the scene, dynamic templates, other data, UI),
// builds the dynamic objects and hands over to the scene's start-up. It then stays the current
// batch, so its Update is the scene's frame tick.
class BaseSceneLoading : public LoadingBase {
public:
    BaseSceneLoading();

    void Dispose() override;
    // The overall progress to 4 decimals.
    [[nodiscard]] float GetProgress() override;
    void Loading() override;
    void LoadingCompleted() override;

    virtual void EnterScene(unsigned sceneID, bool enterLoading);
    // Has the current scene controller start loading the scene; for the current call only.
    virtual BaseSceneController* InitScene();
    virtual void OtherDataLoadings() {}
    virtual void OtherLoadings() {}
    virtual void StartLoading();
    virtual void EndLoading();
    virtual void LoadSceneCompleted() {}

    // Loads ".scene" assets for the loader: a scene tree becomes a new active engine scene with
    // the tree's root object in it. Idempotent.
    static void InstallSceneHook();

protected:
    // The scene table's path (`sPath`) of row `sceneID`, or none without a row; the table sits
    // above this folder.
    [[nodiscard]] virtual std::optional<std::string> FindScenePath(unsigned sceneID) const = 0;
    // Makes `controller` call `arrived` once its scene object has arrived.
    virtual void SetSceneCallback(BaseSceneController& controller,
                                  std::function<void()> arrived) = 0;

    // The scene table row being loaded: its id and its `sPath`.
    struct SceneRow {
        unsigned id = 0;
        std::string sPath;
    };
    std::optional<SceneRow> m_CSVMapData;
    std::string m_SceneName;
    std::uint8_t m_ByStep = 0;
    std::vector<SceneStep> m_sceneSteps;
    float m_sceneProcess = 0.0f;
    float m_sceneCumulateprocess = 0.0f;
    bool m_EnterLoading = false;
    // Kept with its liveness, as the controller is only reached through the scene wrapper.
    BaseSceneController* m_baseScene = nullptr;
    engine::Guarded::Weak m_baseSceneAlive;
    engine::Ref<engine::GameObject> m_sceneObject;
    std::map<std::string, std::shared_ptr<const SceneConfigHolder>> m_sceneConfigDict;
    std::map<std::string, std::shared_ptr<const DynamicDependenciesHolder>> m_DynamicLoaderDict;
    std::map<std::string, engine::Ref<engine::Transform>> m_faterTrans;
    std::vector<stSceneDynamicInfo> m_dynamicList;
    std::vector<std::string> m_textureList;
    std::vector<std::string> m_shaderList;
    std::vector<std::string> m_materialList;

private:
    void LoadStep();
    void LoadConfig();
    void LoadDynamicConfig();
    void LoadTexture();
    void LoadShader();
    void LoadMaterial();
    void LoadScene();
    void LoadDynamic();
    void LoadOtherData();
    void LoadOther();
    void LoadOver();
    void CreateDynamic();
    // Requests each distinct name of the dependency lists' `list` (none for "0") at `path(name)`,
    // kept in memory and among the kept containers.
    void LoadDependencies(const char* status,
                          std::vector<std::string> DynamicDependenciesHolder::*list,
                          std::vector<std::string>& names,
                          std::string (*path)(std::string_view name));
    [[nodiscard]] const SceneConfigHolder* SceneConfig() const;
};
