/*
 * Builds game objects and puts components on them. Create hands the new object to detail::Runtime
 * and answers a reference, while CreateTemplate leaves ownership with the caller and enters no
 * scene. Changes to activity or components are passed on to the runtime.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace engine {

GameObject::GameObject(Key, std::string name) : m_name(std::move(name)) {
    // Added by hand rather than through Attach, so the owner is set here; the transform is the
    // first component.
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = this;
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    detail::Runtime::Scope scope;
    auto object = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject& created = *object;
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    // The active scene is passed only for an object without a parent.
    detail::Runtime::Adopt(std::move(object), parentObject,
                           parentObject ? nullptr : &SceneManager::GetActiveScene());
    detail::Runtime::RefreshActive(created);
    return created;
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    auto object = std::make_unique<GameObject>(Key{}, std::move(name));
    object->m_activeInHierarchy = true;
    return object;
}

Scene* GameObject::GetScene() const {
    return m_scene;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    detail::Runtime::RefreshActive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    detail::Runtime::Scope scope;
    // The owner must be set before Sync, since a behaviour asks its object whether it is active.
    component->m_gameObject = this;
    Component& attached = *component;
    m_components.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&attached)) {
        detail::Runtime::Sync(*behaviour);
    }
}

}  // namespace engine
