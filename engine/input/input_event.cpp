/*
 * Builds raw input events for the window or a script to queue. Each factory starts from a default
 * InputEvent and sets the fields its kind needs, going through small helpers where several kinds
 * share fields. The mouse and finger helpers add one field on top of the pointer helper. Nothing
 * is checked here: a button or key out of range passes through and is dropped when InputState
 * applies the event.
 */
#include "engine/input/input_event.h"

namespace engine {
namespace {

InputEvent Pointer(InputEvent::Type type, Vector2 position) {
    InputEvent event;
    event.type = type;
    event.position = position;
    return event;
}

InputEvent Mouse(InputEvent::Type type, int button, Vector2 position) {
    InputEvent event = Pointer(type, position);
    event.button = button;
    return event;
}

InputEvent Finger(InputEvent::Type type, std::int64_t finger, Vector2 position) {
    InputEvent event = Pointer(type, position);
    event.finger = finger;
    return event;
}

InputEvent Key(InputEvent::Type type, KeyCode key) {
    InputEvent event;
    event.type = type;
    event.key = key;
    return event;
}

}  // namespace

InputEvent InputEvent::MouseDown(int button, Vector2 position) {
    return Mouse(Type::MouseDown, button, position);
}

InputEvent InputEvent::MouseUp(int button, Vector2 position) {
    return Mouse(Type::MouseUp, button, position);
}

// Carries no button, so `button` stays 0 whatever is held.
InputEvent InputEvent::MouseMove(Vector2 position) {
    return Pointer(Type::MouseMove, position);
}

InputEvent InputEvent::FingerDown(std::int64_t finger, Vector2 position) {
    return Finger(Type::FingerDown, finger, position);
}

InputEvent InputEvent::FingerMove(std::int64_t finger, Vector2 position) {
    return Finger(Type::FingerMove, finger, position);
}

InputEvent InputEvent::FingerUp(std::int64_t finger, Vector2 position) {
    return Finger(Type::FingerUp, finger, position);
}

// Needs no position or id, since InputState applies it to all touches, buttons and keys at once.
InputEvent InputEvent::Cancel() {
    InputEvent event;
    event.type = Type::Cancel;
    return event;
}

InputEvent InputEvent::KeyDown(KeyCode key) {
    return Key(Type::KeyDown, key);
}

InputEvent InputEvent::KeyUp(KeyCode key) {
    return Key(Type::KeyUp, key);
}

}  // namespace engine
