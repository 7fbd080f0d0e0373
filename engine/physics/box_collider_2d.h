#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A rectangle centred on the offset, `size` wide and high before scaling.
class BoxCollider2D final : public Collider2D {
public:
    [[nodiscard]] Vector2 Size() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }

    [[nodiscard]] Shape BodyShape(Vector2 worldScale) const override;

private:
    Vector2 m_size{1, 1};
};

}  // namespace engine
