#include "engine/input/input_module.h"

#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine {
namespace {

InputModule* g_current = nullptr;

}  // namespace

InputModule::InputModule() {
    if (g_current) {
        Log::Error("A second input module replaces the first as the current one");
    }
    g_current = this;
}

InputModule::~InputModule() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

InputModule* InputModule::Current() {
    return g_current;
}

// Moves in a row of one pointer come to the same as the last of them, so a flood of motion
// (a mouse waved over a window that skips frames while unfocused) keeps one entry.
void InputModule::Push(const InputEvent& event) {
    using Type = InputEvent::Type;
    if (!m_queue.empty() && m_queue.back().type == event.type) {
        InputEvent& last = m_queue.back();
        if (event.type == Type::MouseMove ||
            (event.type == Type::FingerMove && last.finger == event.finger)) {
            last.position = event.position;
            return;
        }
    }
    m_queue.push_back(event);
}

void InputModule::OnInput() {
    if (m_script) {
        for (const InputEvent& event : m_script->EventsFor(Time::FrameCount())) {
            m_queue.push_back(event);
        }
    }
    m_state.BeginFrame(Time::UnscaledTime());
    while (!m_queue.empty() && m_state.Apply(m_queue.front())) {
        m_queue.pop_front();
    }
}

}  // namespace engine
