#pragma once

#include "core/scene_type.h"

// Decides which scene controller a switch makes, and frees memory before it.
class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    // The hand-over from the initialisation phase to the home scene.
    virtual void LoadNextSceneAfterInit() = 0;
    virtual void LoadScene(eSceneType type) = 0;
};
