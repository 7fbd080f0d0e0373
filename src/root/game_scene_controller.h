#pragma once

#include "root/scene_controller.h"

// The game scene's phase. For now it has no scene loader (the scene loading brings it): making
// and disposing it only logs, so the flow around it can be followed.
class CGameSceneController final : public SceneController {
public:
    CGameSceneController();
    void Dispose() override;
};
