/*
 * Keeps scripted events sorted by frame and hands out those of one frame. The named calls build an
 * event and pass it to Add, which returns the script so calls can be chained in any frame order.
 * EventsFor copies and removes nothing, so a frame can be asked for again.
 */
#include "engine/input/input_script.h"

#include <algorithm>

namespace engine {

InputScript& InputScript::Press(std::int64_t frame, Vector2 point, int pointer) {
    return Add(frame, pointer == 0 ? InputEvent::MouseDown(0, point)
                                   : InputEvent::FingerDown(pointer, point));
}

InputScript& InputScript::Move(std::int64_t frame, Vector2 point, int pointer) {
    return Add(frame, pointer == 0 ? InputEvent::MouseMove(point)
                                   : InputEvent::FingerMove(pointer, point));
}

InputScript& InputScript::Release(std::int64_t frame, Vector2 point, int pointer) {
    return Add(frame,
               pointer == 0 ? InputEvent::MouseUp(0, point) : InputEvent::FingerUp(pointer, point));
}

InputScript& InputScript::Cancel(std::int64_t frame) {
    return Add(frame, InputEvent::Cancel());
}

InputScript& InputScript::KeyDown(std::int64_t frame, KeyCode key) {
    return Add(frame, InputEvent::KeyDown(key));
}

InputScript& InputScript::KeyUp(std::int64_t frame, KeyCode key) {
    return Add(frame, InputEvent::KeyUp(key));
}

InputScript& InputScript::Add(std::int64_t frame, const InputEvent& event) {
    // The search lands past entries of the same frame, which keeps the order of adding: among
    // frames 1, 3, 3, 5 a new 3 goes in just before the 5.
    auto after = std::upper_bound(m_entries.begin(), m_entries.end(), frame,
                                  [](std::int64_t f, const Entry& e) { return f < e.frame; });
    m_entries.insert(after, Entry{frame, event});
    return *this;
}

std::vector<InputEvent> InputScript::EventsFor(std::int64_t frame) const {
    // Finds the frame's first entry; without one the loop stops at once and the list is empty.
    auto first = std::lower_bound(m_entries.begin(), m_entries.end(), frame,
                                  [](const Entry& e, std::int64_t f) { return e.frame < f; });
    std::vector<InputEvent> events;
    for (auto it = first; it != m_entries.end() && it->frame == frame; ++it) {
        events.push_back(it->event);
    }
    return events;
}

std::int64_t InputScript::LastFrame() const {
    return m_entries.empty() ? 0 : m_entries.back().frame;
}

}  // namespace engine
