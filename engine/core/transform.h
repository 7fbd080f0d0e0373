#pragma once

#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Position, rotation and scale of a game object relative to its parent, and its place in the
// hierarchy. Every game object has exactly one, made with it and never removed. The world matrix
// is cached and recomputed only after a change to this transform or one of its ancestors.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    [[nodiscard]] Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position);
    [[nodiscard]] Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation);
    [[nodiscard]] Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);
    // In degrees, in Quaternion::Euler's order (z, then x, then y).
    [[nodiscard]] Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees);

    [[nodiscard]] Vector3 Position() const;
    void SetPosition(Vector3 position);
    [[nodiscard]] Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    [[nodiscard]] Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees);
    // The world scale as far as a scale can express it (exact without skew from rotated
    // children of non-uniformly scaled parents).
    [[nodiscard]] Vector3 LossyScale() const;

    [[nodiscard]] const Matrix4x4& LocalToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 WorldToLocalMatrix() const {
        return LocalToWorldMatrix().InverseAffine();
    }
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    // Rotation only.
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const {
        return Rotation().Inverse() * world;
    }

    // Null for a root.
    [[nodiscard]] Transform* Parent() const;
    [[nodiscard]] Transform& Root() const;
    // Moves this object under `parent` (null: to the root of its scene) as the last child.
    // With `worldPositionStays` the world position, rotation and scale are kept, otherwise the
    // local ones. An object cannot move under itself or its descendants, nor between a template
    // and a scene (Instantiate copies out of templates); those calls log an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    [[nodiscard]] int ChildCount() const;
    // In sibling order; `index` must be in [0, ChildCount()).
    [[nodiscard]] Transform& GetChild(int index) const;
    // Position among the parent's children, or among the scene's roots for a root.
    [[nodiscard]] int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of child names separated by '/' ("Root/Icon"); the first child
    // with a matching name at each step. Null when there is none.
    [[nodiscard]] Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class detail::Runtime;
    void MarkDirty();
    // The list this object's game object sits in (its parent's children or its scene's roots);
    // null for a template root.
    [[nodiscard]] std::vector<std::unique_ptr<GameObject>>* Siblings() const;

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    mutable Matrix4x4 m_world;
    mutable Quaternion m_worldRotation;
    mutable bool m_dirty = true;
};

}  // namespace engine
