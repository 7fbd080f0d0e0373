/*
 * Finds the main camera and packs a camera's state into a view for point conversion. Nothing is
 * cached: each request walks the loaded scenes, their roots and then children depth-first. The
 * first match wins, so scene and sibling order decide between several candidates.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

Camera* FindMain(const GameObject& object) {
    // Ends the search of the whole branch, since objects below an inactive one are inactive in the
    // hierarchy too.
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.CompareTag(Camera::kMainCameraTag)) {
        for (Camera* camera : object.GetComponents<Camera>()) {
            if (camera->Enabled()) {
                return camera;
            }
        }
    }
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (Camera* found = FindMain(transform.GetChild(i).gameObject())) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Camera* Camera::Main() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            if (Camera* found = FindMain(scene->GetRoot(i))) {
                return found;
            }
        }
    }
    return nullptr;
}

// Copies the current state, so a view already taken does not follow later changes to the camera.
CameraView Camera::View() const {
    CameraView view;
    view.position = transform().Position();
    view.rotation = transform().Rotation();
    view.orthographicSize = m_orthographicSize;
    view.screenWidth = m_screenSize.x;
    view.screenHeight = m_screenSize.y;
    return view;
}

}  // namespace engine
