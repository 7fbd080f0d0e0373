/*
 * Runs the home scene's phase by starting its loader in the constructor, ending the loader's batch
 * once the scene object is there, and disposing the loader with the phase.
 */
#include "root/home_scene_controller.h"

#include "core/scene_id.h"
#include "engine/log/log.h"

CHomeSceneController::CHomeSceneController()
    : m_HomeSceneLoading(std::make_unique<CHomeSceneLoading>()) {
    engine::Log::Info("CHomeSceneController made");
    m_HomeSceneLoading->StartLoading();
    m_HomeSceneLoading->EnterScene(SceneID::HOME_SCENE, true);
}

CHomeSceneController::~CHomeSceneController() = default;

void CHomeSceneController::LoadSceneCompleted(engine::GameObject* o,
                                              const std::vector<std::any>& args) {
    SceneController::LoadSceneCompleted(o, args);
    if (m_HomeSceneLoading) {
        m_HomeSceneLoading->EndLoading();
    }
}

void CHomeSceneController::Dispose() {
    SceneController::Dispose();
    // The pointer is null after the first pass, so a repeated Dispose or a late scene arrival
    // leaves the loader alone.
    if (m_HomeSceneLoading) {
        m_HomeSceneLoading->Dispose();
        m_HomeSceneLoading.reset();
    }
    engine::Log::Info("CHomeSceneController disposed");
}
