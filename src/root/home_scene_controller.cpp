#include "root/home_scene_controller.h"

#include "engine/log/log.h"

CHomeSceneController::CHomeSceneController() {
    engine::Log::Info("CHomeSceneController made");
}

void CHomeSceneController::Dispose() {
    SceneController::Dispose();
    engine::Log::Info("CHomeSceneController disposed");
}
