#pragma once

#include "root/scene_controller.h"

// The home scene's phase. For now it has no scene loader (the scene loading brings it): making
// and disposing it only logs, so the flow around it can be followed.
class CHomeSceneController final : public SceneController {
public:
    CHomeSceneController();
    void Dispose() override;
};
