/*
 * Ties the listener hooks to Init and Dispose; sceneID goes unused.
 */
#include "core/base_scene_controller.h"

void BaseSceneController::Init(unsigned /*sceneID*/) {
    AddListeners();
}

void BaseSceneController::Dispose() {
    RemoveListeners();
}
