#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// A node of a scene: a name, a tag, a layer, an active flag, a transform and components. Owned
// by its parent, or by its scene's list of roots; a template (made with CreateTemplate) is owned
// by whoever holds its unique_ptr, lies outside every scene and never runs its behaviours.
class GameObject final : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    GameObject(Key, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // A new object at the root of the active scene, or under `parent` (which may be part of a
    // template; then so is the new object).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // A new inert template root.
    [[nodiscard]] static std::unique_ptr<GameObject> CreateTemplate(std::string name);

    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // "Untagged" until set.
    [[nodiscard]] const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    [[nodiscard]] int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    [[nodiscard]] bool ActiveSelf() const { return m_activeSelf; }
    // Active itself and all its ancestors.
    [[nodiscard]] bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    [[nodiscard]] Transform& transform() const { return *m_transform; }
    // Null for a template.
    [[nodiscard]] Scene* GetScene() const;
    [[nodiscard]] bool IsTemplate() const { return GetScene() == nullptr; }

    // Constructs a T on this object. A behaviour added to an object active in a scene is awoken
    // and enabled before this returns.
    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_copy_constructible_v<T>) {
            component->m_cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component that is a T (in the order they were added), or null.
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& component : m_components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& component : m_components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    // Searches this object, then its descendants depth first in sibling order; inactive objects
    // are skipped unless `includeInactive`.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (auto* found = GetComponent<T>()) {
            return found;
        }
        for (auto& child : m_children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Searches this object, then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->m_parent) {
            if (auto* found = at->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // All components, the transform first.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const {
        return m_components;
    }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class detail::Runtime;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return;
        }
        for (auto& component : m_components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        for (auto& child : m_children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
