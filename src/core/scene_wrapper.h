#pragma once

#include "core/i_scene_manager.h"
#include "core/scene_factory.h"
#include "core/scene_type.h"
#include "core/singleton.h"

#include <memory>
#include <string>

// The facade every part of the game uses to switch scenes.
class SceneWrapper : public Singleton<SceneWrapper> {
public:
    // The type last asked for with LoadScene (0, no type, before the first).
    eSceneType CurScene{};

    // Makes the initialisation phase's controller; the root calls it once at start-up. The
    // controller type is given by the caller, as it sits above this folder.
    template <std::derived_from<BaseSceneController> TInit>
    void EnterInitScene() {
        SceneFrameWork::SceneFactory::Create<TInit>();
    }
    void LoadScene(eSceneType type);
    void LoadNextSceneAfterInit();

    void SetSceneManager(std::unique_ptr<ISceneManager> sceneManager);
    // For the current call only.
    [[nodiscard]] BaseSceneController* GetCurrentScene() const;
    // The name of the current controller's scene object; "" when it has none.
    [[nodiscard]] std::string GetCurrentSceneName() const;

private:
    std::unique_ptr<ISceneManager> m_ISceneManager;
};
