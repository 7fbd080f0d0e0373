#pragma once

#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <vector>

namespace engine {

// Input written ahead for tests and replays: presses, moves and releases at screen points
// (logical pixels, origin bottom-left) on given frames, counted as Time::FrameCount counts them
// (the engine's first frame is 1). Pointer 0 is the mouse's left button (touch 0 and mouse
// button 0 at once); pointers from 1 are fingers, so a script takes the same path as the window.
class InputScript {
public:
    InputScript& Press(std::int64_t frame, Vector2 point, int pointer = 0);
    InputScript& Move(std::int64_t frame, Vector2 point, int pointer = 0);
    InputScript& Release(std::int64_t frame, Vector2 point, int pointer = 0);
    // Takes every touch away, as a lost focus does.
    InputScript& Cancel(std::int64_t frame);
    InputScript& KeyDown(std::int64_t frame, KeyCode key);
    InputScript& KeyUp(std::int64_t frame, KeyCode key);
    // Any event on any frame.
    InputScript& Add(std::int64_t frame, const InputEvent& event);

    // The events of `frame`, in the order they were added.
    [[nodiscard]] std::vector<InputEvent> EventsFor(std::int64_t frame) const;
    // The last frame with an event (0 when empty).
    [[nodiscard]] std::int64_t LastFrame() const;

private:
    struct Entry {
        std::int64_t frame = 0;
        InputEvent event;
    };
    std::vector<Entry> m_entries;  // by frame, then in the order added
};

}  // namespace engine
