#pragma once

#include "engine/core/routine.h"

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine::detail {

// One started routine: its root frame, the innermost frame waiting, and what it waits for.
struct RoutineRun {
    std::uint64_t id = 0;
    Routine root;
    std::coroutine_handle<> resume;
    std::function<bool()> ready;
    std::int64_t waitFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    // Runs the routine up to its next wait (or its end).
    void Resume();
    // Ends it now, or, when it is running, as soon as it waits.
    void Stop();
    // Due in this frame: waited at least one frame and its condition holds.
    [[nodiscard]] bool Due() const;

private:
    void Finish();
};

}  // namespace engine::detail
