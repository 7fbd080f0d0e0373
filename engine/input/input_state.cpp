/*
 * Turns raw events into the touches, buttons and keys of one frame. BeginFrame has to run first,
 * because it clears the edges that make Apply refuse events; Apply then takes events until it
 * returns false, and the refused one is offered again after the next BeginFrame. The left mouse
 * button drives both a switch and a touch, so its events update the two together. m_touches and
 * m_sources share indexes and must grow and shrink in step.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace engine {
namespace {

bool Active(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

}  // namespace

void InputState::BeginFrame(double now) {
    m_now = now;
    // Goes backwards so that an erase does not shift the entries still to be visited.
    for (std::size_t i = m_touches.size(); i-- > 0;) {
        if (!Active(m_touches[i])) {
            m_touches.erase(m_touches.begin() + static_cast<std::ptrdiff_t>(i));
            m_sources.erase(m_sources.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    for (Switch& s : m_buttons) {
        s.down = s.up = false;
    }
    for (Switch& s : m_keys) {
        s.down = s.up = false;
    }
}

bool InputState::Apply(const InputEvent& event) {
    using Type = InputEvent::Type;
    // The flag keeps the mouse apart from a finger whose platform id is 0.
    const Source mouse{true, 0};
    const Source finger{false, event.finger};
    switch (event.type) {
        case Type::MouseDown: {
            Switch* button = Button(event.button);
            if (!button) {
                return true;
            }
            // Refuses before anything is written, so the retry starts from the same state. The
            // second test matters after a Cancel: the button shows no edge, but its canceled touch
            // is listed until the next BeginFrame.
            if (button->Changed() || (event.button == 0 && Find(mouse) && !Active(*Find(mouse)))) {
                return false;
            }
            m_mousePosition = event.position;
            // A repeated down of a held button only updates the mouse position.
            if (!Press(*button)) {
                return true;
            }
            return event.button != 0 || Begin(mouse, event.position);
        }
        case Type::MouseUp: {
            Switch* button = Button(event.button);
            if (!button) {
                return true;
            }
            // With a down and an up queued in one frame, the down shows in frame N and the up in
            // frame N + 1.
            if (button->Changed()) {
                return false;
            }
            m_mousePosition = event.position;
            if (!Release(*button)) {
                return true;
            }
            // End cannot refuse here: a mouse touch that began this frame comes with a down edge,
            // which was caught above before Release changed the switch.
            return event.button != 0 || End(mouse, event.position);
        }
        case Type::MouseMove:
            m_mousePosition = event.position;
            Move(mouse, event.position);
            return true;
        case Type::FingerDown:
            return Begin(finger, event.position);
        case Type::FingerMove:
            Move(finger, event.position);
            return true;
        case Type::FingerUp:
            return End(finger, event.position);
        case Type::Cancel:
            return CancelAll();
        case Type::KeyDown:
        case Type::KeyUp: {
            Switch* key = KeySwitch(event.key);
            if (!key) {
                return true;
            }
            if (key->Changed()) {
                return false;
            }
            // The result is dropped because a repeated down or a stray up is used up without
            // effect.
            if (event.type == Type::KeyDown) {
                (void)Press(*key);
            } else {
                (void)Release(*key);
            }
            return true;
        }
    }
    return true;
}

Touch* InputState::Find(Source source) {
    // The pointer goes stale as soon as m_touches grows or shrinks.
    auto it = std::find(m_sources.begin(), m_sources.end(), source);
    return it == m_sources.end() ? nullptr
                                 : &m_touches[static_cast<std::size_t>(it - m_sources.begin())];
}

// Refuses while an ended or canceled touch of the same source is still listed, so one source never
// has two entries.
bool InputState::Begin(Source source, Vector2 position) {
    if (Touch* existing = Find(source)) {
        if (!Active(*existing)) {
            return false;
        }
        // A second down without an up in between: the platform lost the up; keep the touch.
        Move(source, position);
        return true;
    }
    Touch touch;
    touch.fingerId = source.mouse ? 0 : FreeFingerId();
    touch.position = position;
    touch.phase = TouchPhase::Began;
    // The gap runs from the end of the last touch, of whatever pointer, to this frame's time,
    // limits included. After a single tap that ended at 10.0 s, a down nearby at 10.4 s gets
    // tapCount 2, and one at 10.6 s gets 1.
    if (m_lastTap && m_now - m_lastTap->endedAt <= kMultiTapSeconds &&
        Vector2::Distance(m_lastTap->position, position) <= kMultiTapDistance) {
        touch.tapCount = m_lastTap->count + 1;
    }
    m_touches.push_back(touch);
    m_sources.push_back(source);
    return true;
}

void InputState::Move(Source source, Vector2 position) {
    Touch* touch = Find(source);
    if (!touch || !Active(*touch) || position == touch->position) {
        return;
    }
    // Several moves in one frame add up: 10 pixels and then 5 give a delta of 15.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A touch that began this frame keeps Began even when it moves, so its start is not hidden.
    if (touch->phase == TouchPhase::Stationary) {
        touch->phase = TouchPhase::Moved;
    }
}

// An up for an unknown or finished touch counts as handled; refusing it would hold up the queue
// for nothing.
bool InputState::End(Source source, Vector2 position) {
    Touch* touch = Find(source);
    if (!touch || !Active(*touch)) {
        return true;
    }
    if (touch->phase == TouchPhase::Began) {
        return false;
    }
    // Must come before the phase changes, because Move ignores a touch that has ended.
    Move(source, position);
    touch->phase = TouchPhase::Ended;
    // Any ended touch is recorded, however long it lasted; a canceled one is not.
    m_lastTap = LastTap{touch->position, m_now, touch->tapCount};
    return true;
}

// Checks everything before changing anything, so a refused Cancel leaves the state whole. Up edges
// do not hold it back, as canceling does not erase them.
bool InputState::CancelAll() {
    auto began = [](const Touch& t) { return t.phase == TouchPhase::Began; };
    auto pressed = [](const Switch& s) { return s.down; };
    if (std::any_of(m_touches.begin(), m_touches.end(), began) ||
        std::any_of(m_buttons.begin(), m_buttons.end(), pressed) ||
        std::any_of(m_keys.begin(), m_keys.end(), pressed)) {
        return false;
    }
    for (Touch& touch : m_touches) {
        // A touch that ended earlier this frame stays Ended.
        if (Active(touch)) {
            touch.phase = TouchPhase::Canceled;
        }
    }
    for (Switch& s : m_buttons) {
        s.held = false;
    }
    for (Switch& s : m_keys) {
        s.held = false;
    }
    return true;
}

// False when the switch was already held (nothing changes).
bool InputState::Press(Switch& s) {
    if (s.held) {
        return false;
    }
    s.held = s.down = true;
    return true;
}

bool InputState::Release(Switch& s) {
    // An up after Cancel has already let the switch go makes no edge.
    if (!s.held) {
        return false;
    }
    s.held = false;
    s.up = true;
    return true;
}

// Looks through the listed touches, so an id stays taken until BeginFrame removes its touch. With
// 1 and 3 in use the answer is 2; 0 is left to the mouse.
int InputState::FreeFingerId() const {
    for (int id = 1;; ++id) {
        bool taken = std::any_of(m_touches.begin(), m_touches.end(),
                                 [id](const Touch& t) { return t.fingerId == id; });
        if (!taken) {
            return id;
        }
    }
}

// Null for a number out of range, which Apply ignores and the queries answer with false.
InputState::Switch* InputState::Button(int button) {
    return button >= 0 && button < kMouseButtons ? &m_buttons[static_cast<std::size_t>(button)]
                                                 : nullptr;
}

const InputState::Switch* InputState::Button(int button) const {
    return button >= 0 && button < kMouseButtons ? &m_buttons[static_cast<std::size_t>(button)]
                                                 : nullptr;
}

bool InputState::MouseButton(int button) const {
    const Switch* s = Button(button);
    return s && s->held;
}

bool InputState::MouseButtonDown(int button) const {
    const Switch* s = Button(button);
    return s && s->down;
}

bool InputState::MouseButtonUp(int button) const {
    const Switch* s = Button(button);
    return s && s->up;
}

// None gets no switch, so an event with the default key changes nothing. The array is sized by
// Return, so a key code placed after it would be dropped here until kKeys grows.
InputState::Switch* InputState::KeySwitch(KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    return key != KeyCode::None && index < m_keys.size() ? &m_keys[index] : nullptr;
}

const InputState::Switch* InputState::KeySwitch(KeyCode key) const {
    auto index = static_cast<std::size_t>(key);
    return key != KeyCode::None && index < m_keys.size() ? &m_keys[index] : nullptr;
}

bool InputState::Key(KeyCode key) const {
    const Switch* s = KeySwitch(key);
    return s && s->held;
}

bool InputState::KeyDown(KeyCode key) const {
    const Switch* s = KeySwitch(key);
    return s && s->down;
}

bool InputState::KeyUp(KeyCode key) const {
    const Switch* s = KeySwitch(key);
    return s && s->up;
}

}  // namespace engine
