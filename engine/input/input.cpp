/*
 * Answers touch, mouse and key queries by forwarding each to the InputState of the current
 * InputModule. The module is looked up again on every call, so a change of module takes effect at
 * once, and without one a default-constructed state answers instead.
 */
#include "engine/input/input.h"

#include "engine/input/input_module.h"
#include "engine/log/log.h"

namespace engine {
namespace {

const InputState& State() {
    static const InputState none;
    const InputModule* module = InputModule::Current();
    return module ? module->State() : none;
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(State().Touches().size());
}

// Returns a copy of the touch. An index outside the list, such as 0 with no touches, logs an error
// and yields a canceled touch with tap count 0.
Touch Input::GetTouch(int index) {
    const auto& touches = State().Touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch({}) with {} touches", index, touches.size());
        Touch none;
        none.phase = TouchPhase::Canceled;
        none.tapCount = 0;
        return none;
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
    return State().MouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return State().MouseButtonUp(button);
}

bool Input::GetMouseButton(int button) {
    return State().MouseButton(button);
}

Vector3 Input::MousePosition() {
    return Vector3(State().MousePosition());
}

bool Input::GetKeyDown(KeyCode key) {
    return State().KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return State().KeyUp(key);
}

bool Input::GetKey(KeyCode key) {
    return State().Key(key);
}

}  // namespace engine
