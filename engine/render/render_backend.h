#pragma once

#include "engine/math/vector.h"
#include "engine/render/draw_item.h"

namespace engine {

// Where the render module's frames go: a real renderer or a recorder for tests.
class RenderBackend {
public:
    RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend() = default;

    // The target's logical size in pixels: the screen the camera maps onto.
    [[nodiscard]] virtual Vector2 ScreenSize() const = 0;
    // Clears to the list's background and draws its items in order.
    virtual void Draw(const DrawList& list) = 0;
    // False when the frames would go nowhere: the render module then builds no draw list and
    // calls no Draw.
    [[nodiscard]] virtual bool WantsDrawList() const { return true; }
};

}  // namespace engine
