#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/stroke_renderer.h"

#include <deque>
#include <vector>

namespace engine {

// A ribbon behind a moving object: the world positions it passed within the last Time() seconds
// of game time, from the object (start width and colour) to the oldest point (end width and
// colour; by default the alpha fades out).
class TrailRenderer : public StrokeRenderer {
public:
    // The end fades out unless told otherwise.
    TrailRenderer();
    TrailRenderer(const TrailRenderer& other);
    TrailRenderer& operator=(const TrailRenderer&) = delete;
    ~TrailRenderer() override = default;

    // Seconds a point stays.
    [[nodiscard]] float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    // A new point is kept once the object is this far from the last one.
    [[nodiscard]] float MinVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance; }

    // While false, no new points are kept (the old ones still age away).
    [[nodiscard]] bool Emitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }

    // Forgets every point, so a teleported object starts a fresh trail.
    void Clear() { m_points.clear(); }
    // Kept points, oldest first.
    [[nodiscard]] int PositionCount() const { return static_cast<int>(m_points.size()); }
    [[nodiscard]] Vector3 GetPosition(int index) const;

    // Notes the object's position at game time `now` and forgets points older than Time(). The
    // render module calls it once per frame before drawing.
    void Record(float now);

    void AppendDrawItems(std::vector<DrawItem>& out) const override;

private:
    friend class RenderModule;
    // Every trail made so far (dead ones read null until the render module drops them), so
    // the trails are found each frame without walking every object.
    static std::vector<Ref<TrailRenderer>>& Registry();

    struct Point {
        Vector3 position;
        float time = 0;
    };

    std::deque<Point> m_points;
    float m_now = 0;
    float m_time = 5;
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
};

}  // namespace engine
