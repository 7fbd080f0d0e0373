/*
 * Creates and destroys a scene, with the destructor placed where GameObject is a complete type,
 * and lists roots as non-owning pointers.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (auto& root : m_roots) {
        roots.push_back(root.get());
    }
    return roots;
}

}  // namespace engine
