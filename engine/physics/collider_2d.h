#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <vector>

namespace engine {

class Physics2D;

// A 2D shape on a game object that the physics module finds with its queries and watches for
// trigger contacts. It follows its object's world transform: the position, the turn about z and
// the lossy scale, which also scales the offset. It takes part only while it is enabled and its
// object is active in a scene; on a template it is inert. Nothing is ever pushed: every collider
// only overlaps.
class Collider2D : public Component {
public:
    Collider2D();
    Collider2D(const Collider2D& other);
    Collider2D& operator=(const Collider2D&) = delete;
    ~Collider2D() override = default;

    [[nodiscard]] Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset) { m_offset = offset; }
    // A trigger reports OnTriggerEnter2D when another collider starts touching it.
    [[nodiscard]] bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger) { m_isTrigger = isTrigger; }
    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // The layer of its game object, which layer masks select on.
    [[nodiscard]] int Layer() const { return gameObject().Layer(); }
    // Enabled, on an object active in a scene.
    [[nodiscard]] bool IsActiveInScene() const;

    // The outline in the body's frame (origin at the object, not yet turned).
    struct Shape {
        enum class Kind { Box, Circle };
        Kind kind = Kind::Box;
        Vector2 center;
        Vector2 halfSize;  // box
        float radius = 0;  // circle
        bool operator==(const Shape&) const = default;
    };
    [[nodiscard]] virtual Shape BodyShape(Vector2 worldScale) const = 0;

private:
    friend class Physics2D;
    // Every collider made so far (dead ones read null until the module drops them).
    static std::vector<Ref<Collider2D>>& Registry();
    void Register();

    Vector2 m_offset;
    bool m_isTrigger = false;
    bool m_enabled = true;
    // Order of making, which settles ties between colliders under one point.
    std::uint64_t m_serial = 0;
};

}  // namespace engine
