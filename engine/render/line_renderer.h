#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine {

// A ribbon through a list of points, its width and colour going from start to end along its
// length, with optional round caps. Two points at one place draw a round dot.
class LineRenderer : public Renderer {
public:
    [[nodiscard]] int PositionCount() const { return static_cast<int>(m_positions.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    // Outside [0, PositionCount()): the origin.
    [[nodiscard]] Vector3 GetPosition(int index) const;
    // Ignored outside [0, PositionCount()).
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    [[nodiscard]] const std::vector<Vector3>& Positions() const { return m_positions; }

    // True (the default): points are world positions; false: in the object's local space.
    [[nodiscard]] bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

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

    // Arc vertices of each round cap; 0 ends the line square.
    [[nodiscard]] int NumCapVertices() const { return m_numCapVertices; }
    void SetNumCapVertices(int count) { m_numCapVertices = count < 0 ? 0 : count; }

    void AppendDrawItems(std::vector<DrawItem>& out) const override;

private:
    std::vector<Vector3> m_positions = {{0, 0, 0}, {0, 0, 1}};
    bool m_useWorldSpace = true;
    float m_startWidth = 1;
    float m_endWidth = 1;
    Color m_startColor;
    Color m_endColor;
    int m_numCapVertices = 0;
};

}  // namespace engine
