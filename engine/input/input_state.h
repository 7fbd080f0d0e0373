#pragma once

#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The touches, buttons and keys of one frame, built from raw events.
//
// Every edge (a touch beginning or ending, a button or key going down or up) is seen for at
// least one frame: an event that would undo an edge made earlier in the same frame is refused,
// and the caller keeps it, with every event after it, for the next frame. A frame's first event
// is never refused, so a queue always drains.
class InputState {
public:
    static constexpr int kMouseButtons = 3;
    // Taps closer than this in time (real seconds) and space (logical pixels) count up tapCount.
    static constexpr double kMultiTapSeconds = 0.5;
    static constexpr float kMultiTapDistance = 60.0f;

    // Starts a frame at real time `now`: the touches that ended last frame are gone, the others
    // stand still until an event moves them, and last frame's edges are cleared.
    void BeginFrame(double now);
    // False when the event must wait for the next frame.
    [[nodiscard]] bool Apply(const InputEvent& event);

    // In the order they began.
    [[nodiscard]] const std::vector<Touch>& Touches() const { return m_touches; }

    [[nodiscard]] bool MouseButton(int button) const;
    [[nodiscard]] bool MouseButtonDown(int button) const;
    [[nodiscard]] bool MouseButtonUp(int button) const;
    [[nodiscard]] Vector2 MousePosition() const { return m_mousePosition; }

    [[nodiscard]] bool Key(KeyCode key) const;
    [[nodiscard]] bool KeyDown(KeyCode key) const;
    [[nodiscard]] bool KeyUp(KeyCode key) const;

private:
    // Where a touch comes from: the mouse, or the platform's id of a finger.
    struct Source {
        bool mouse = false;
        std::int64_t finger = 0;
        bool operator==(const Source&) const = default;
    };
    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
        [[nodiscard]] bool Changed() const { return down || up; }
    };
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Return) + 1;

    [[nodiscard]] Touch* Find(Source source);
    [[nodiscard]] bool Begin(Source source, Vector2 position);
    void Move(Source source, Vector2 position);
    [[nodiscard]] bool End(Source source, Vector2 position);
    [[nodiscard]] bool CancelAll();
    [[nodiscard]] bool Press(Switch& s);
    [[nodiscard]] bool Release(Switch& s);
    [[nodiscard]] int FreeFingerId() const;
    [[nodiscard]] Switch* Button(int button);
    [[nodiscard]] const Switch* Button(int button) const;
    [[nodiscard]] Switch* KeySwitch(KeyCode key);
    [[nodiscard]] const Switch* KeySwitch(KeyCode key) const;

    std::vector<Touch> m_touches;
    std::vector<Source> m_sources;  // parallel to m_touches
    std::array<Switch, kMouseButtons> m_buttons{};
    std::array<Switch, kKeys> m_keys{};
    Vector2 m_mousePosition;
    double m_now = 0;

    struct LastTap {
        Vector2 position;
        double endedAt = 0;
        int count = 0;
    };
    std::optional<LastTap> m_lastTap;
};

}  // namespace engine
