#pragma once

#include "root/game_scene_loading.h"
#include "root/scene_controller.h"

#include <memory>

// The battle scene's phase: owns the battle scene's loader, which starts at once.
class CGameSceneController final : public SceneController {
public:
    CGameSceneController();
    ~CGameSceneController() override;
    // The scene object's arrival ends the loader's open batch.
    void LoadSceneCompleted(engine::GameObject* o, const std::vector<std::any>& args) override;
    void Dispose() override;

private:
    std::unique_ptr<CGameSceneLoading> m_GameSceneLoading;
};
