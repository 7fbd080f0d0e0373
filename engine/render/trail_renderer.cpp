/*
 * Keeps a queue of timed positions, oldest first, and draws it as a fading ribbon. Record drops
 * expired points and adds new ones; AppendDrawItems turns their ages into places along the stroke.
 * Ages count from the time of the last Record, so the trail does not age without it.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/transform.h"

#include <algorithm>

namespace engine {

// The end colour has zero alpha, so the tail fades out by default.
TrailRenderer::TrailRenderer() : StrokeRenderer(Color::White().WithAlpha(0)) {
    Registry().emplace_back(this);
}

TrailRenderer::TrailRenderer(const TrailRenderer& other) : StrokeRenderer(other) {
    m_time = other.m_time;
    m_minVertexDistance = other.m_minVertexDistance;
    m_emitting = other.m_emitting;
    m_points = other.m_points;
    m_now = other.m_now;
    // A copy is a separate object and needs its own entry. Adding one may reallocate the list, so
    // don't create trails while iterating over it.
    Registry().emplace_back(this);
}

std::vector<Ref<TrailRenderer>>& TrailRenderer::Registry() {
    // Never destroyed: trails held by never-destroyed singletons may outlive any static.
    using List = std::vector<Ref<TrailRenderer>>;
    static List* registry = new List();  // NOLINT(cppcoreguidelines-owning-memory)
    return *registry;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        return {};
    }
    return m_points[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Record(float now) {
    m_now = now;
    // Stops at the first live point, so `now` must not run backwards. With m_time 2 and now 5,
    // points from time 3 or earlier go. This precedes the emitting test so that a stopped trail
    // still runs out.
    while (!m_points.empty() && m_points.front().time <= now - m_time) {
        m_points.pop_front();
    }
    if (!m_emitting) {
        return;
    }
    Vector3 position = transform().Position();
    if (m_points.empty() ||
        Vector3::Distance(m_points.back().position, position) >= m_minVertexDistance) {
        m_points.push_back({position, now});
    }
}

void TrailRenderer::AppendDrawItems(std::vector<DrawItem>& out) const {
    if (m_points.empty()) {
        return;
    }
    DrawItem item = MakeItem(DrawKind::Trail, gameObject().Name());
    const Color tint = item.color;
    auto at = [&](Vector3 position, float age) {
        // With m_time 2, an age of 0.5 gives t 0.25. A time of zero or less puts every point at
        // the end, avoiding the division.
        float t = m_time > 0 ? std::clamp(age / m_time, 0.0f, 1.0f) : 1.0f;
        return PointAt(position, t, tint);
    };
    std::vector<StrokePoint> stroke;
    stroke.reserve(m_points.size() + 1);
    // The head follows the object between kept points.
    stroke.push_back(at(transform().Position(), 0));
    // Newest to oldest, so the stroke starts at the object and its end values fall on the tail.
    for (auto point = m_points.rbegin(); point != m_points.rend(); ++point) {
        stroke.push_back(at(point->position, m_now - point->time));
    }
    Emit(stroke, std::move(item), tint, out);
}

}  // namespace engine
