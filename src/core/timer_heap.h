#pragma once

#include "core/abs_timer_data.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Kest::Util {

// The one way to run an action later, once or every n milliseconds. Class-wide and never
// destroyed; all actions run inside Tick(), outside the queue's lock. Timers cannot be
// cancelled: an action whose owner may be gone checks for it itself.
class TimerHeap {
public:
    TimerHeap() = delete;

    // Runs `action` `start` ms from now (at the earliest in the next Tick), then every `interval`
    // ms when `interval` > 0. Returns the timer's id: 1, 2, 3, ... in order of addition.
    static std::uint32_t AddTimer(std::uint32_t start, std::int32_t interval,
                                  std::function<void()> action);
    // Queues a record whose id, interval and due time are already filled; returns its id, or 0
    // (and queues nothing) for a null record.
    static std::uint32_t AddTimer(std::unique_ptr<AbsTimerData> p);

    // Advances the clock by the real milliseconds since the last Tick and runs every timer due.
    static void Tick();

    // A delay in seconds as whole milliseconds, truncated: negative or NaN reads 0, too large
    // reads the largest delay, so no float-to-integer conversion can overflow.
    static std::uint32_t MillisecondsFromSeconds(float seconds);

    // Back to the state at start-up (no timers, ids from 1, clock 0 and stopped), for tests that
    // share a process.
    static void ResetForTests();
};

}  // namespace Kest::Util
