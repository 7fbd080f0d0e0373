#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/camera_view.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class DrawKind { Sprite, Line, Trail };

struct DrawVertex {
    // World space.
    Vector3 position;
    // Over the whole texture, from its bottom-left corner (0..1).
    Vector2 uv;
    // Everything that tints this vertex: the renderer's colour and the material's "_Color".
    Color color;
};

// One renderer's triangles for this frame, in world space, with the material values to draw them
// with. Kept by value, so a recorded frame outlives its renderers.
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    // The sprite's name for sprites, the object's name otherwise.
    std::string name;
    ObjectId object;
    RenderQueue queue = RenderQueue::World;
    int sortingOrder = 0;
    // Distance in front of the camera; farther draws first within a sorting order of the world.
    float depth = 0;
    // Null: plain coloured triangles.
    std::shared_ptr<Texture> texture;
    // The part of the texture the triangles show (pixels from the bottom-left).
    PixelRect texelBox;
    // The renderer's colour times the material's "_Color".
    Color color;
    float grayScale = 0;
    float cutout = 0;
    std::shared_ptr<Texture> dissolve;
    std::vector<DrawVertex> vertices;
    // Triangles, three indices each.
    std::vector<int> indices;
};

// A frame as the backend gets it: the camera's view, the colour to clear with, and the items in
// drawing order.
struct DrawList {
    CameraView view;
    Color background = Color::Black();
    std::vector<DrawItem> items;
};

}  // namespace engine
