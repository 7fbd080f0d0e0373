/*
 * Takes the application from LOADING to FloorScene around the loading of the home scene, with
 * music starting only once loading has completed and stopping when the loader is disposed.
 */
#include "root/home_scene_loading.h"

#include "core/game_scene_state.h"
#include "root/game_manager.h"
#include "root/scene_controller.h"
#include "services/sound_manager.h"

namespace {

constexpr int kHomeMusic = 1;

}  // namespace

CHomeSceneLoading::CHomeSceneLoading() {
    CGameManager::Instance().ChangeState(eGameSceneState::LOADING);
}

void CHomeSceneLoading::LoadSceneCompleted() {
    CGameManager::Instance().ChangeState(eGameSceneState::FloorScene);
    CSoundManager::Instance().PlayMusic(kHomeMusic);
}

void CHomeSceneLoading::Dispose() {
    BaseSceneLoading::Dispose();
    // A repeated Dispose returns here, so it cannot stop music that another scene has started
    // since.
    if (m_bDisposed) {
        return;
    }
    m_bDisposed = true;
    CSoundManager::Instance().StopAllMusic();
}

std::optional<std::string> CHomeSceneLoading::FindScenePath(unsigned sceneID) const {
    return SceneController::FindScenePath(sceneID);
}

void CHomeSceneLoading::SetSceneCallback(BaseSceneController& controller,
                                         std::function<void()> arrived) {
    SceneController::SetCallback(controller, std::move(arrived));
}
