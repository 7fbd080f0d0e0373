#pragma once

#include "engine/core/time.h"

// Game time for the steps of the character animations, which move on once a step's duration
// has passed. Frame times add up with rounding, so "passed" allows a tenth of a millisecond:
// two frames at 30 per second are the 1/15 s they look like.
struct StateClock {
    [[nodiscard]] static double Now() { return engine::Time::GameTimeAsDouble(); }
    [[nodiscard]] static double Since(double start) { return Now() - start; }
    [[nodiscard]] static bool HasPassed(double start, double seconds) {
        return Since(start) + 1e-4 >= seconds;
    }
};
