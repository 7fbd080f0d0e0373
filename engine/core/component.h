#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
class Runtime;
}

// A part of a game object. Added only through GameObject::AddComponent, which gives every
// copyable component type a copy for Instantiate; a type that is not copyable overrides Clone().
class Component : public Object {
public:
    Component() = default;
    // Copies the settings only: the copy belongs to no game object yet.
    Component(const Component& other);
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *m_gameObject; }
    [[nodiscard]] Transform& transform() const;

    // The owner's name and tag.
    [[nodiscard]] const std::string& Name() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    // Shortcuts to the owner's lookups (defined in game_object.h).
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;

    // Makes the copy Instantiate puts on the copied object; null (with a logged error) when the
    // type cannot be copied.
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const;

    // Called on each copy once the whole tree is copied: point Refs into the original tree at
    // their copies with `remap.Remap(m_ref)`.
    virtual void RemapRefs(const RefRemap& remap);

private:
    friend class GameObject;
    friend class detail::Runtime;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* m_gameObject = nullptr;
    Cloner m_cloner = nullptr;
    bool m_destroying = false;
};

}  // namespace engine

// Brings in the definitions of the lookups above.
#include "engine/core/game_object.h"
