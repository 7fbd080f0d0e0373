#include "root/game_scene_controller.h"

#include "engine/log/log.h"

CGameSceneController::CGameSceneController() {
    engine::Log::Info("CGameSceneController made");
}

void CGameSceneController::Dispose() {
    SceneController::Dispose();
    engine::Log::Info("CGameSceneController disposed");
}
