#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// What an orthographic camera sees: the camera looks along its forward axis (+z) and shows
// 2 * orthographicSize world units of height on a screen of screenWidth x screenHeight logical
// pixels. Screen points count pixels from the bottom-left corner with y up; their z is the
// distance in front of the camera.
struct CameraView {
    static constexpr float kDefaultOrthographicSize = 9.6f;
    static constexpr float kDefaultScreenWidth = 1080.0f;
    static constexpr float kDefaultScreenHeight = 1920.0f;

    Vector3 position{0, 0, -10};
    Quaternion rotation;
    float orthographicSize = kDefaultOrthographicSize;
    float screenWidth = kDefaultScreenWidth;
    float screenHeight = kDefaultScreenHeight;

    [[nodiscard]] float Aspect() const { return screenWidth / screenHeight; }
    // Logical pixels per world unit.
    [[nodiscard]] float PixelsPerUnit() const { return screenHeight / (2 * orthographicSize); }

    // Into the camera's own frame: x right, y up, z forward.
    [[nodiscard]] Vector3 WorldToView(Vector3 world) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
};

}  // namespace engine
