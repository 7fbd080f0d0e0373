#pragma once

#include "engine/math/vector.h"

namespace engine {

// Began and Ended each last exactly one frame; an Ended or Canceled touch is gone the frame
// after.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse's left button) in this frame's touch list.
struct Touch {
    // Stays the same for the whole touch: 0 is the mouse, fingers take the lowest free id from 1.
    int fingerId = 0;
    // Logical screen pixels (1080 x 1920), origin at the bottom-left, y up.
    Vector2 position;
    // How far it moved since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // 1 for a new tap, one more for each quick tap on the same spot before it.
    int tapCount = 1;
};

}  // namespace engine
