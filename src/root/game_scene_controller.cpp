/*
 * Runs the battle scene's phase by starting its loader in the constructor, closing the loader's
 * batch when the scene object arrives, and disposing the loader with the phase.
 */
#include "root/game_scene_controller.h"

#include "core/scene_id.h"
#include "engine/log/log.h"

CGameSceneController::CGameSceneController()
    : m_GameSceneLoading(std::make_unique<CGameSceneLoading>()) {
    engine::Log::Info("CGameSceneController made");
    m_GameSceneLoading->StartLoading();
    m_GameSceneLoading->EnterScene(SceneID::GAME_SCENE, true);
}

CGameSceneController::~CGameSceneController() = default;

void CGameSceneController::LoadSceneCompleted(engine::GameObject* o,
                                              const std::vector<std::any>& args) {
    SceneController::LoadSceneCompleted(o, args);
    if (m_GameSceneLoading) {
        m_GameSceneLoading->EndLoading();
    }
}

void CGameSceneController::Dispose() {
    SceneController::Dispose();
    // Resetting the pointer makes a second Dispose or a late scene arrival skip the loader.
    if (m_GameSceneLoading) {
        m_GameSceneLoading->Dispose();
        m_GameSceneLoading.reset();
    }
    engine::Log::Info("CGameSceneController disposed");
}
