/*
 * Turns a scene id into a loaded scene: the id picks a table row, the row's path goes to a scene
 * object, and that object's load callback ends in LoadSceneCompleted, which swaps shaders and
 * tells whoever set Callback. Callback has to be set before the scene arrives, since an arrival
 * without one goes unannounced. With no row nothing is loaded, so no arrival follows.
 */
#include "root/scene_controller.h"

#include "core/dynamic_shader.h"
#include "core/url_constants.h"
#include "data/csv_data.h"
#include "engine/event/guard.h"
#include "engine/log/log.h"

void SceneController::Init(unsigned sceneID) {
    BaseSceneController::Init(sceneID);
    Reuse();
    auto table = CSV::CSVData<CSV::CSVScene>::dataMap();
    m_Mapdata = table ? table->Find(sceneID) : nullptr;
    if (!m_Mapdata) {
        engine::Log::Error("SceneController.Init error, no scene row {}", sceneID);
        return;
    }
    m_pSceneObj = std::make_unique<SceneObject>(URLConstants::GetScenePath(m_Mapdata->sPath));
    m_pSceneObj->SetObjectType(eObjectType::Scene);
    // Set before LoadObject, so that a load finishing inside that call is reported too.
    m_pSceneObj->SetCallBack(
        engine::Guard(this, [this](engine::GameObject* o, const std::vector<std::any>& args) {
            LoadSceneCompleted(o, args);
        }));
    m_pSceneObj->LoadObject();
}

void SceneController::Dispose() {
    BaseSceneController::Dispose();
    if (m_pSceneObj) {
        m_pSceneObj->DestroyObject(eObjectDestroyType::Normal);
        m_pSceneObj.reset();
    }
}

void SceneController::Reuse() {
    m_pSceneObj.reset();
}

void SceneController::LoadSceneCompleted(engine::GameObject* o,
                                         const std::vector<std::any>& /*args*/) {
    DynamicShader::ReplaceUnSupportShader(o);
    DynamicShader::ReplaceUnSupportShaderSkybox();
    if (Callback) {
        // Runs a copy, so the callee may replace or clear Callback without destroying the function
        // that is running.
        auto arrived = Callback;
        arrived();
    }
}

engine::GameObject* SceneController::GetSceneObj() const {
    return m_pSceneObj ? m_pSceneObj->gameObject() : nullptr;
}

std::optional<std::string> SceneController::FindScenePath(unsigned sceneID) {
    auto table = CSV::CSVData<CSV::CSVScene>::dataMap();
    auto row = table ? table->Find(sceneID) : nullptr;
    if (!row) {
        return std::nullopt;
    }
    return row->sPath;
}

void SceneController::SetCallback(BaseSceneController& controller, std::function<void()> arrived) {
    // A controller of another kind is left alone and the callback is dropped.
    if (auto* scene = dynamic_cast<SceneController*>(&controller)) {
        scene->Callback = std::move(arrived);
    }
}
