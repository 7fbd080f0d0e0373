/*
 * Keeps each object's local position, rotation and scale and derives world values from them on
 * demand. Setters write local values and mark the subtree dirty; LocalToWorldMatrix then rebuilds
 * the cached matrix and rotation, going up through dirty ancestors first. World setters convert
 * into the parent's space and end in the local setters. The hierarchy itself lives in the game
 * objects' child lists and the scene's roots, so reparenting goes through Runtime's Detach and
 * Adopt.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A parent scaled to almost 0 on an axis gives 0 instead of infinity or NaN; a world scale of 6
// under a parent scale of 2 gives 3.
float SafeDivide(float value, float by) {
    return std::abs(by) > 1e-12f ? value / by : 0.0f;
}

}  // namespace

// Leaves the cached world values out, so the copy starts dirty and computes its own under whatever
// parent it gets.
Transform::Transform(const Transform& other)
    : Component(other),
      m_localPosition(other.m_localPosition),
      m_localRotation(other.m_localRotation),
      m_localScale(other.m_localScale) {}

void Transform::MarkDirty() {
    // A clean transform always has clean ancestors, so below a dirty one everything is dirty.
    if (m_dirty) {
        return;
    }
    m_dirty = true;
    for (auto& child : gameObject().m_children) {
        child->transform().MarkDirty();
    }
}

void Transform::SetLocalPosition(Vector3 position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    m_localRotation = rotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (m_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        if (Transform* parent = Parent()) {
            // Asking the parent first also cleans it, which keeps the rule MarkDirty relies on: no
            // clean transform sits below a dirty one.
            m_world = parent->LocalToWorldMatrix() * local;
            m_worldRotation = (parent->Rotation() * m_localRotation).Normalized();
        } else {
            m_world = local;
            m_worldRotation = m_localRotation;
        }
        m_dirty = false;
    }
    return m_world;
}

Vector3 Transform::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

// For a parent at (10, 0, 0), unrotated and with scale 2, a world position of (14, 0, 0) is stored
// as local (2, 0, 0).
void Transform::SetPosition(Vector3 position) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    // Called only to refresh m_worldRotation, which may be stale while the transform is dirty.
    static_cast<void>(LocalToWorldMatrix());
    return m_worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

// Turns each transformed unit axis back by the world rotation and reads its own component, so a
// root's negative scale keeps its sign, which a vector length would lose.
Vector3 Transform::LossyScale() const {
    const Matrix4x4& world = LocalToWorldMatrix();
    Quaternion undo = m_worldRotation.Inverse();
    return {(undo * world.MultiplyVector({1, 0, 0})).x, (undo * world.MultiplyVector({0, 1, 0})).y,
            (undo * world.MultiplyVector({0, 0, 1})).z};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return LocalToWorldMatrix().MultiplyPoint(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return WorldToLocalMatrix().MultiplyPoint(world);
}

Transform* Transform::Parent() const {
    GameObject* parent = gameObject().m_parent;
    return parent ? &parent->transform() : nullptr;
}

Transform& Transform::Root() const {
    const Transform* at = this;
    while (Transform* parent = at->Parent()) {
        at = parent;
    }
    return const_cast<Transform&>(*at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (parent == Parent()) {
        return;
    }
    // IsChildOf counts an object as its own child, so this also rejects parenting an object to
    // itself.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: \"{}\" cannot go under itself", self.Name());
        return;
    }
    if (!self.m_parent && !self.m_scene) {
        Log::Error("SetParent: the template root \"{}\" stays with its owner", self.Name());
        return;
    }
    bool toTemplate = parent ? parent->gameObject().IsTemplate() : self.IsTemplate();
    if (toTemplate != self.IsTemplate() || (!parent && self.IsTemplate())) {
        Log::Error("SetParent: \"{}\" cannot move between a template and a scene", self.Name());
        return;
    }
    // World values must be taken while the old parent is still attached, as the conversion below
    // starts from them.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    Scene* scene = self.m_scene;
    auto taken = detail::Runtime::Detach(self);
    detail::Runtime::Adopt(std::move(taken), parent ? &parent->gameObject() : nullptr, scene);
    if (worldPositionStays) {
        if (parent) {
            Vector3 parentScale = parent->LossyScale();
            m_localPosition = parent->InverseTransformPoint(position);
            m_localRotation = (parent->Rotation().Inverse() * rotation).Normalized();
            m_localScale = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                            SafeDivide(scale.z, parentScale.z)};
        } else {
            m_localPosition = position;
            m_localRotation = rotation;
            m_localScale = scale;
        }
    }
    MarkDirty();
    // Comes last because it can run OnEnable or OnDisable, and those callbacks then find the new
    // parent and local values in place.
    detail::Runtime::RefreshActive(self);
}

int Transform::ChildCount() const {
    return static_cast<int>(gameObject().m_children.size());
}

Transform& Transform::GetChild(int index) const {
    return gameObject().m_children[static_cast<std::size_t>(index)]->transform();
}

std::vector<std::unique_ptr<GameObject>>* Transform::Siblings() const {
    GameObject& self = gameObject();
    if (self.m_parent) {
        return &self.m_parent->m_children;
    }
    return self.m_scene ? &self.m_scene->m_roots : nullptr;
}

int Transform::GetSiblingIndex() const {
    auto* siblings = Siblings();
    if (!siblings) {
        return 0;
    }
    auto found = std::find_if(siblings->begin(), siblings->end(),
                              [this](auto& s) { return s.get() == &gameObject(); });
    return static_cast<int>(found - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings) {
        return;
    }
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    auto begin = siblings->begin();
    // Rotating only the range between the two places keeps the other siblings in order: in A B C
    // D, moving index 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else if (to < from) {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
}

void Transform::SetAsLastSibling() {
    auto* siblings = Siblings();
    if (siblings) {
        SetSiblingIndex(static_cast<int>(siblings->size()) - 1);
    }
}

// Each step takes the first match and does not go back to try a later sibling of the same name.
// "Root/Icon" looks for Root, then for Icon below it; a trailing slash as in "Root/" changes
// nothing, since the rest of the path is then empty.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const Transform* at = this;
    while (at && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (auto& child : at->gameObject().m_children) {
            if (child->Name() == name) {
                next = &child->transform();
                break;
            }
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

}  // namespace engine
