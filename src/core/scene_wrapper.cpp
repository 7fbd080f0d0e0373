/*
 * Forwards scene switches to the installed scene manager and reads the current controller from
 * SceneFactory. SetSceneManager has to come before either load call, which otherwise only logs an
 * error.
 */
#include "core/scene_wrapper.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

#include <utility>

void SceneWrapper::LoadScene(eSceneType type) {
    // Recorded before the manager check, so it changes even when no switch follows.
    CurScene = type;
    if (!m_ISceneManager) {
        engine::Log::Error("SceneWrapper.LoadScene error, no scene manager");
        return;
    }
    m_ISceneManager->LoadScene(type);
}

void SceneWrapper::LoadNextSceneAfterInit() {
    if (!m_ISceneManager) {
        engine::Log::Error("SceneWrapper.LoadNextSceneAfterInit error, no scene manager");
        return;
    }
    m_ISceneManager->LoadNextSceneAfterInit();
}

void SceneWrapper::SetSceneManager(std::unique_ptr<ISceneManager> sceneManager) {
    m_ISceneManager = std::move(sceneManager);
}

BaseSceneController* SceneWrapper::GetCurrentScene() const {
    return SceneFrameWork::SceneFactory::GetCurrentScene();
}

std::string SceneWrapper::GetCurrentSceneName() const {
    BaseSceneController* scene = GetCurrentScene();
    // Either step can be null: no controller yet, or one without a scene object.
    engine::GameObject* object = scene ? scene->GetSceneObj() : nullptr;
    return object ? object->Name() : std::string();
}
