#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/stroke_renderer.h"

#include <vector>

namespace engine {

// A ribbon through a list of points, its width and colour going from start to end along its
// length, with optional round caps. Two points at one place draw a round dot.
class LineRenderer : public StrokeRenderer {
public:
    LineRenderer() : StrokeRenderer(Color::White()) {}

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

    void AppendDrawItems(std::vector<DrawItem>& out) const override;

private:
    std::vector<Vector3> m_positions = {{0, 0, 0}, {0, 0, 1}};
    bool m_useWorldSpace = true;
};

}  // namespace engine
