#pragma once

#include "core/i_scene_manager.h"
#include "core/scene_type.h"

// The game's scene switches: frees memory and closes the open containers, then makes the next
// scene's controller (the factory disposes the current one first).
class CSceneManager final : public ISceneManager {
public:
    // No memory is freed on this first switch.
    void LoadNextSceneAfterInit() override;
    // STORY frees memory but makes no controller: the current one stays.
    void LoadScene(eSceneType sceneType) override;
    void LoadHomeScene();
    void EnterGameScene();

private:
    eSceneType _sceneType{};
};
