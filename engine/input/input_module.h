#pragma once

#include "engine/core/engine_module.h"
#include "engine/input/input_event.h"
#include "engine/input/input_script.h"
#include "engine/input/input_state.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace engine {

// Builds each frame's input state in OnInput from the raw events queued since (by the window, a
// test or a script) and makes it what engine::Input reads. One at a time, like the engine.
class InputModule final : public EngineModule {
public:
    InputModule();
    ~InputModule() override;

    // The module that lives now, or null; for the current call only.
    [[nodiscard]] static InputModule* Current();

    // Queues an event for the next OnInput; a move right after a move of the same pointer
    // replaces it.
    void Push(const InputEvent& event);
    // Replaces the script; its events are queued on their frames, after the ones pushed.
    void SetScript(InputScript script) { m_script = std::move(script); }
    void ClearScript() { m_script.reset(); }

    void OnInput() override;

    [[nodiscard]] const InputState& State() const { return m_state; }
    // Events waiting for a later frame.
    [[nodiscard]] std::size_t Pending() const { return m_queue.size(); }

private:
    InputState m_state;
    std::deque<InputEvent> m_queue;
    std::optional<InputScript> m_script;
};

}  // namespace engine
