/*
 * Loads a scene through LoadHelper and adopts one of its root objects as this object's scene
 * object. When the answer arrives, the root is looked up by name among the loaded scenes, and the
 * base class then finishes the completion.
 */
#include "core/scene_object.h"

#include "core/load_helper.h"
#include "engine/core/scene_manager.h"

#include <filesystem>

namespace {

// The first root object called `name` in the active scene, then in the kept one.
engine::GameObject* FindRoot(const std::string& name) {
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->Name() == name) {
                return root;
            }
        }
    }
    return nullptr;
}

}  // namespace

SceneObject::SceneObject(std::string fileName) : BaseObject(std::move(fileName)) {
    SetObjectType(eObjectType::Scene);
}

void SceneObject::LoadObject() {
    LoadHelper::LoadObject("", m_path, ThreadPriority::Normal, GuardedAnswer(), false, true);
}

void SceneObject::LoadObjectCompleted(const std::string& interim,
                                      std::shared_ptr<const engine::Asset> asset) {
    if (asset) {
        // Set before the base call below. For "a/city.scene" the root sought is "city"; without a
        // match this passes null.
        SetGameObject(FindRoot(std::filesystem::path(m_path).stem().string()));
    }
    BaseObject::LoadObjectCompleted(interim, std::move(asset));
}
