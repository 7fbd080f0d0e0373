#include "root/scene_controller.h"

#include "data/csv_data.h"
#include "engine/log/log.h"

void SceneController::Init(unsigned sceneID) {
    BaseSceneController::Init(sceneID);
    Reuse();
    auto table = CSV::CSVData<CSV::CSVScene>::dataMap();
    m_Mapdata = table ? table->Find(sceneID) : nullptr;
    if (!m_Mapdata) {
        engine::Log::Error("SceneController.Init error, no scene row {}", sceneID);
    }
}

void SceneController::LoadSceneCompleted() {
    if (Callback) {
        auto arrived = Callback;
        arrived();
    }
}
