/*
 * Turns a line of points into triangles appended to the caller's buffers. Coinciding points are
 * dropped first, so that each remaining segment has a direction; each point then gets a tangent,
 * and a pair of vertices is set off to either side of it. Caps are separate fans added after the
 * ribbon, and a lone point becomes two fans back to back.
 */
#include "engine/render/stroke_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kSamePoint = 1e-6f;

// Drops z before normalizing, so depth affects neither direction nor width.
Vector3 Planar(Vector3 v) {
    return Vector3{v.x, v.y, 0}.Normalized();
}

// A half circle of `capVertices` inner arc vertices from `from` to -`from`, bulging toward `out`.
void AppendCap(const StrokePoint& at, Vector3 from, Vector3 out, int capVertices,
               std::vector<DrawVertex>& vertices, std::vector<int>& indices) {
    const float radius = at.width * 0.5f;
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back({at.position, {}, at.color});
    // One cap vertex gives two steps at 0, 90 and 180 degrees: with the centre, four vertices and
    // two triangles. The first and last arc vertices lie on the ribbon's edges.
    const int steps = capVertices + 1;
    for (int k = 0; k <= steps; ++k) {
        float angle = std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(steps);
        Vector3 direction = from * std::cos(angle) + out * std::sin(angle);
        vertices.push_back({at.position + direction * radius, {}, at.color});
        if (k > 0) {
            indices.insert(indices.end(), {centre, centre + k, centre + k + 1});
        }
    }
}

}  // namespace

void BuildStroke(std::span<const StrokePoint> points, int capVertices,
                 std::vector<DrawVertex>& vertices, std::vector<int>& indices) {
    std::vector<StrokePoint> kept;
    kept.reserve(points.size());
    for (const StrokePoint& point : points) {
        // Compared with the last kept point, so a run of tiny steps still adds up to a new point;
        // the first of a run supplies width and colour.
        if (kept.empty() || (point.position - kept.back().position).XY().Magnitude() > kSamePoint) {
            kept.push_back(point);
        }
    }
    capVertices = std::max(capVertices, 0);
    if (kept.empty()) {
        return;
    }
    if (kept.size() == 1) {
        // Without caps nothing is appended, and StrokeRenderer::Emit then drops the item.
        if (capVertices > 0) {
            AppendCap(kept[0], {0, 1, 0}, {1, 0, 0}, capVertices, vertices, indices);
            AppendCap(kept[0], {0, -1, 0}, {-1, 0, 0}, capVertices, vertices, indices);
        }
        return;
    }

    const std::size_t count = kept.size();
    std::vector<Vector3> tangents(count);
    for (std::size_t i = 0; i < count; ++i) {
        Vector3 in = i > 0 ? Planar(kept[i].position - kept[i - 1].position) : Vector3{};
        Vector3 out = i + 1 < count ? Planar(kept[i + 1].position - kept[i].position) : Vector3{};
        Vector3 sum = Planar(in + out);
        // At a full reversal the two directions cancel, so the incoming one is used.
        tangents[i] = sum == Vector3{} ? (i > 0 ? in : out) : sum;
    }

    // The buffers may already hold vertices, so indices start from their current size.
    const int first = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        Vector3 normal{-tangents[i].y, tangents[i].x, 0};
        // Keep the ribbon's width across a bend (within reason at sharp turns).
        Vector3 segment = i > 0 ? Planar(kept[i].position - kept[i - 1].position) : tangents[i];
        // A right-angle bend has a dot product of about 0.707 and widens the offset by 1.414; the
        // floor of 0.5 limits it to twice the half width.
        float stretch = 1.0f / std::max(Vector3::Dot(tangents[i], segment), 0.5f);
        Vector3 offset = normal * (kept[i].width * 0.5f * stretch);
        vertices.push_back({kept[i].position + offset, {}, kept[i].color});
        vertices.push_back({kept[i].position - offset, {}, kept[i].color});
        if (i > 0) {
            // Each point adds its left vertex, then its right. With first 0 and i 1, left is 2 and
            // the triangles are 0 1 2 and 1 3 2.
            int left = first + static_cast<int>(i) * 2;
            indices.insert(indices.end(), {left - 2, left - 1, left, left - 1, left + 1, left});
        }
    }
    if (capVertices > 0) {
        Vector3 startNormal{-tangents.front().y, tangents.front().x, 0};
        AppendCap(kept.front(), startNormal, -tangents.front(), capVertices, vertices, indices);
        Vector3 endNormal{-tangents.back().y, tangents.back().x, 0};
        AppendCap(kept.back(), endNormal, tangents.back(), capVertices, vertices, indices);
    }
}

}  // namespace engine
