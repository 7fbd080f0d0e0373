/*
 * Turns a box's size and offset into a scaled outline in the body's frame.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace engine {

Collider2D::Shape BoxCollider2D::BodyShape(Vector2 worldScale) const {
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.center = {Offset().x * worldScale.x, Offset().y * worldScale.y};
    // abs undoes mirroring: width 2 at scale -3 gives half-width 3.
    shape.halfSize = {std::abs(m_size.x * worldScale.x) * 0.5f,
                      std::abs(m_size.y * worldScale.y) * 0.5f};
    return shape;
}

}  // namespace engine
