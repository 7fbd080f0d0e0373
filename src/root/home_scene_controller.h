#pragma once

#include "root/home_scene_loading.h"
#include "root/scene_controller.h"

#include <memory>

// The home scene's phase: owns the home scene's loader, which starts at once.
class CHomeSceneController final : public SceneController {
public:
    CHomeSceneController();
    ~CHomeSceneController() override;
    // The scene object's arrival ends the loader's open batch.
    void LoadSceneCompleted(engine::GameObject* o, const std::vector<std::any>& args) override;
    void Dispose() override;

private:
    std::unique_ptr<CHomeSceneLoading> m_HomeSceneLoading;
};
