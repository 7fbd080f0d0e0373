#pragma once

namespace engine {

// A rectangle in texture pixels. Sprites measure it from the picture's bottom-left corner with y
// up, as every pixel coordinate of the render API does.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
