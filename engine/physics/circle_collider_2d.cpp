/*
 * Turns a circle's radius and offset into a scaled outline in the body's frame.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider2D::Shape CircleCollider2D::BodyShape(Vector2 worldScale) const {
    Shape shape;
    shape.kind = Shape::Kind::Circle;
    shape.center = {Offset().x * worldScale.x, Offset().y * worldScale.y};
    // Radius 0.5 at scale (-2, 1) gives 1; mirroring never makes it negative.
    shape.radius = std::abs(m_radius) * std::max(std::abs(worldScale.x), std::abs(worldScale.y));
    return shape;
}

}  // namespace engine
