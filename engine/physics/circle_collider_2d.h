#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A circle centred on the offset; an uneven scale stretches it by the larger of x and y.
class CircleCollider2D final : public Collider2D {
public:
    [[nodiscard]] float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

    [[nodiscard]] Shape BodyShape(Vector2 worldScale) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
