#pragma once

#include "engine/core/object.h"

#include <concepts>
#include <cstddef>
#include <unordered_map>

namespace engine {

// A handle to an engine object that reads as null once the object is destroyed. Anything kept
// past one call is a Ref; a raw pointer from Get() is for the current call only.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object) : m_id(object ? object->GetId() : ObjectId{}) {}  // NOLINT
    Ref(T& object) : m_id(object.GetId()) {}                         // NOLINT
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : m_id(other.GetId()) {}  // NOLINT

    [[nodiscard]] T* Get() const {
        static_assert(std::derived_from<T, Object>, "Ref is for engine objects");
        return static_cast<T*>(Object::Find(m_id));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    [[nodiscard]] ObjectId GetId() const { return m_id; }
    void Reset() { m_id = {}; }

    // Equal when they name the same object (two refs to destroyed objects stay distinct).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_id == other.GetId();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The same object seen as U, or null when it is not one.
    template <class U>
    [[nodiscard]] Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <class U>
    friend class Ref;
    friend class RefRemap;
    ObjectId m_id;
};

// Given to Component::RemapRefs after Instantiate: maps each object of the original tree to its
// copy, so a copied reference into the original tree can follow to the copy.
class RefRemap {
public:
    template <class T>
    void Remap(Ref<T>& ref) const {
        auto found = m_map.find(ref.m_id);
        if (found != m_map.end()) {
            ref.m_id = found->second;
        }
    }
    // The copy of `original`, or `original` itself when it is outside the copied tree.
    [[nodiscard]] ObjectId Map(ObjectId original) const {
        auto found = m_map.find(original);
        return found == m_map.end() ? original : found->second;
    }
    void Add(ObjectId original, ObjectId copy) { m_map[original] = copy; }

private:
    std::unordered_map<ObjectId, ObjectId> m_map;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<engine::ObjectId>()(ref.GetId());
    }
};
