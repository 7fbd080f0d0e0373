/*
 * Turns the stored points into one stroke: each is placed in world space, given its fraction of
 * the line's length, and passed on through PointAt and Emit.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"

namespace engine {

// A negative count empties the line, and a smaller one drops points from the end.
void LineRenderer::SetPositionCount(int count) {
    m_positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        return {};
    }
    return m_positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < PositionCount()) {
        m_positions[static_cast<std::size_t>(index)] = position;
    }
}

void LineRenderer::AppendDrawItems(std::vector<DrawItem>& out) const {
    if (m_positions.empty()) {
        return;
    }
    DrawItem item = MakeItem(DrawKind::Line, gameObject().Name());
    const Color tint = item.color;
    const Matrix4x4& world = transform().LocalToWorldMatrix();

    std::vector<Vector3> points;
    points.reserve(m_positions.size());
    for (const Vector3& p : m_positions) {
        points.push_back(m_useWorldSpace ? p : world.MultiplyPoint(p));
    }
    // Only x and y count towards the length. Points at x 0, 3 and 4 give a total of 4 and
    // fractions 0, 0.75 and 1.
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += (points[i] - points[i - 1]).XY().Magnitude();
    }
    std::vector<StrokePoint> stroke;
    stroke.reserve(points.size());
    float along = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            along += (points[i] - points[i - 1]).XY().Magnitude();
        }
        // A line without length, such as the two default points that differ only in z, gives 0 to
        // each point instead of dividing by zero.
        float t = total > 0 ? along / total : 0;
        stroke.push_back(PointAt(points[i], t, tint));
    }
    Emit(stroke, std::move(item), tint, out);
}

}  // namespace engine
