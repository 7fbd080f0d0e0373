#pragma once

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector.h"

namespace engine {

// This frame's input, as the input module built it (nothing at all without one). Positions are
// logical screen pixels of the 1080 x 1920 layout with the origin at the bottom-left and y up,
// the screen points Camera::ScreenToWorldPoint takes.
class Input {
public:
    static constexpr int kLeftButton = 0;
    static constexpr int kRightButton = 1;
    static constexpr int kMiddleButton = 2;

    [[nodiscard]] static int TouchCount();
    // Touches are listed in the order they began; an index out of range answers an empty
    // Canceled touch (and logs it).
    [[nodiscard]] static Touch GetTouch(int index);

    // Went down this frame / went up this frame / is held.
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static bool GetMouseButton(int button);
    // Where the mouse was last seen, z = 0.
    [[nodiscard]] static Vector3 MousePosition();

    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool GetKey(KeyCode key);
};

}  // namespace engine
