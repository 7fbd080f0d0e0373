#pragma once

#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/stroke_builder.h"

#include <vector>

namespace engine {

// What lines and trails share: a ribbon whose width and colour go from its start to its end,
// with optional round caps.
class StrokeRenderer : public Renderer {
public:
    [[nodiscard]] float StartWidth() const { return m_startWidth; }
    void SetStartWidth(float width) { m_startWidth = width; }
    [[nodiscard]] float EndWidth() const { return m_endWidth; }
    void SetEndWidth(float width) { m_endWidth = width; }

    [[nodiscard]] Color StartColor() const { return m_startColor; }
    void SetStartColor(Color color) { m_startColor = color; }
    [[nodiscard]] Color EndColor() const { return m_endColor; }
    void SetEndColor(Color color) { m_endColor = color; }
    // Both ends.
    void SetColor(Color color) { m_startColor = m_endColor = color; }

    // Arc vertices of each round cap; 0 ends the ribbon square.
    [[nodiscard]] int NumCapVertices() const { return m_numCapVertices; }
    void SetNumCapVertices(int count) { m_numCapVertices = count < 0 ? 0 : count; }

protected:
    explicit StrokeRenderer(Color endColor) : m_endColor(endColor) {}

    // The stroke point at `t` from start (0) to end (1), tinted by the material.
    [[nodiscard]] StrokePoint PointAt(Vector3 position, float t, Color tint) const {
        return {position, m_startWidth + (m_endWidth - m_startWidth) * t,
                Color::Lerp(m_startColor, m_endColor, t) * tint};
    }
    // Builds the ribbon into `item` and appends it, unless nothing is left to draw.
    void Emit(const std::vector<StrokePoint>& stroke, DrawItem item, Color tint,
              std::vector<DrawItem>& out) const {
        BuildStroke(stroke, m_numCapVertices, item.vertices, item.indices);
        if (item.indices.empty()) {
            return;
        }
        item.color = m_startColor * tint;
        out.push_back(std::move(item));
    }

private:
    float m_startWidth = 1;
    float m_endWidth = 1;
    Color m_startColor;
    Color m_endColor;
    int m_numCapVertices = 0;
};

}  // namespace engine
