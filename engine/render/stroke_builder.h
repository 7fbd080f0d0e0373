#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/draw_item.h"

#include <span>
#include <vector>

namespace engine {

struct StrokePoint {
    Vector3 position;
    float width = 0;
    Color color;
};

// Appends a ribbon through `points` in the x/y plane (what a camera looking along z sees), with
// round caps of `capVertices` arc vertices at both ends. Points that coincide with their
// predecessor are skipped; when all of them coincide, a round dot is drawn (with caps only).
void BuildStroke(std::span<const StrokePoint> points, int capVertices,
                 std::vector<DrawVertex>& vertices, std::vector<int>& indices);

}  // namespace engine
