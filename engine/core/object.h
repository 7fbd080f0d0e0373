#pragma once

#include <concepts>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {
class Runtime;
}

// Slot and generation of an engine object in the object table. Generation 0 is no object.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    constexpr bool operator==(const ObjectId&) const = default;
    [[nodiscard]] constexpr bool IsNull() const { return generation == 0; }
};

// Base of every engine object (game objects and components). Each one owns a slot in the
// object table for as long as it lives, so an ObjectId (and a Ref) can tell whether it is still
// there. Copies are new objects with slots of their own.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    [[nodiscard]] ObjectId GetId() const { return m_id; }

    // The live object with this id, or null once it is destroyed.
    [[nodiscard]] static Object* Find(ObjectId id);

    // Destroys a game object (with its children) or a component at the end of the frame:
    // OnDisable and OnDestroy run then. A null pointer is ignored.
    static void Destroy(Object& object);
    static void Destroy(Object* object);
    // Destroys at once. Inside a callback the memory itself is released when the engine's
    // current dispatch returns, so a behaviour may destroy itself safely.
    static void DestroyImmediate(Object& object);
    static void DestroyImmediate(Object* object);

    // A deep copy of `original` with its children and components, under `parent` (or at the
    // root of the active scene). References inside the copy that pointed into the original
    // tree point into the copy. The copy's local position, rotation and scale are kept.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Copies the component's game object and returns the matching component of the copy (null
    // when that component could not be copied).
    template <std::derived_from<Component> T>
    static T* Instantiate(const T& original, Transform* parent = nullptr) {
        return dynamic_cast<T*>(InstantiateComponent(original, parent));
    }

protected:
    // Releases the table slot now, so every Ref reads null even before the memory goes.
    void ReleaseId();

private:
    friend class detail::Runtime;
    static Component* InstantiateComponent(const Component& original, Transform* parent);
    ObjectId m_id;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(const engine::ObjectId& id) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t{id.generation} << 32) | id.slot);
    }
};
