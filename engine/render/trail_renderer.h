#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

#include <deque>
#include <vector>

namespace engine {

// A ribbon behind a moving object: the world positions it passed within the last Time() seconds
// of game time, from the object (start width and colour) to the oldest point (end width and
// colour; by default the alpha fades out).
class TrailRenderer : public Renderer {
public:
    // Seconds a point stays.
    [[nodiscard]] float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    // A new point is kept once the object is this far from the last one.
    [[nodiscard]] float MinVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance; }

    [[nodiscard]] float StartWidth() const { return m_startWidth; }
    void SetStartWidth(float width) { m_startWidth = width; }
    [[nodiscard]] float EndWidth() const { return m_endWidth; }
    void SetEndWidth(float width) { m_endWidth = width; }
    [[nodiscard]] Color StartColor() const { return m_startColor; }
    void SetStartColor(Color color) { m_startColor = color; }
    [[nodiscard]] Color EndColor() const { return m_endColor; }
    void SetEndColor(Color color) { m_endColor = color; }
    [[nodiscard]] int NumCapVertices() const { return m_numCapVertices; }
    void SetNumCapVertices(int count) { m_numCapVertices = count < 0 ? 0 : count; }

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
    struct Point {
        Vector3 position;
        float time = 0;
    };

    std::deque<Point> m_points;
    float m_now = 0;
    float m_time = 5;
    float m_minVertexDistance = 0.1f;
    float m_startWidth = 1;
    float m_endWidth = 1;
    Color m_startColor;
    Color m_endColor = Color::White().WithAlpha(0);
    int m_numCapVertices = 0;
    bool m_emitting = true;
};

}  // namespace engine
