/*
 * Switches scenes by asking the factory for the next controller. LoadScene first clears the loader
 * and unused assets, then picks the controller by type; the switch out of the initialisation phase
 * goes straight to home.
 */
#include "root/scene_manager.h"

#include "core/load_helper.h"
#include "core/scene_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "root/game_manager.h"
#include "root/game_scene_controller.h"
#include "root/home_scene_controller.h"

void CSceneManager::LoadNextSceneAfterInit() {
    // The game manager hears of the end of initialisation before the home controller is made.
    CGameManager::Instance().OnInitSceneCompleted();
    LoadHomeScene();
}

void CSceneManager::LoadScene(eSceneType sceneType) {
    _sceneType = sceneType;
    engine::Log::Info("Unload start");
    // The outgoing controller still exists during this cleanup; the factory disposes it when it
    // makes the next one.
    LoadHelper::ClearAll();
    // The engine's unloading finishes inside the call; nobody waits for it but the log.
    engine::AssetStore::Instance().UnloadUnusedAssets([] { engine::Log::Info("Unload finished"); });
    switch (_sceneType) {
        case eSceneType::GAME:
            EnterGameScene();
            break;
        case eSceneType::HOME:
            LoadHomeScene();
            break;
        case eSceneType::STORY:
            break;
    }
}

void CSceneManager::LoadHomeScene() {
    SceneFrameWork::SceneFactory::Create<CHomeSceneController>();
}

void CSceneManager::EnterGameScene() {
    SceneFrameWork::SceneFactory::Create<CGameSceneController>();
}
