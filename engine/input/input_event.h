#pragma once

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

#include <cstdint>

namespace engine {

// One raw event from the platform (or a script), already in logical screen pixels with the
// origin at the bottom-left. The input module turns a queue of them into each frame's state.
struct InputEvent {
    enum class Type {
        MouseDown,
        MouseUp,
        MouseMove,
        FingerDown,
        FingerMove,
        FingerUp,
        // Every touch is taken away (the application lost its focus), held buttons and keys let
        // go without an up edge.
        Cancel,
        KeyDown,
        KeyUp,
    };

    Type type = Type::MouseMove;
    Vector2 position;
    // Mouse events: 0 left, 1 right, 2 middle.
    int button = 0;
    // Finger events: the platform's id of the finger, unique among the fingers down.
    std::int64_t finger = 0;
    KeyCode key = KeyCode::None;

    [[nodiscard]] static InputEvent MouseDown(int button, Vector2 position);
    [[nodiscard]] static InputEvent MouseUp(int button, Vector2 position);
    [[nodiscard]] static InputEvent MouseMove(Vector2 position);
    [[nodiscard]] static InputEvent FingerDown(std::int64_t finger, Vector2 position);
    [[nodiscard]] static InputEvent FingerMove(std::int64_t finger, Vector2 position);
    [[nodiscard]] static InputEvent FingerUp(std::int64_t finger, Vector2 position);
    [[nodiscard]] static InputEvent Cancel();
    [[nodiscard]] static InputEvent KeyDown(KeyCode key);
    [[nodiscard]] static InputEvent KeyUp(KeyCode key);
};

}  // namespace engine
