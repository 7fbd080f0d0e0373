/*
 * Holds the one installed clock in a function-local static, a SystemClock until Install swaps it,
 * which destroys the former clock and leaves references to it dangling.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

double SteadySeconds() {
    using namespace std::chrono;
    // steady_clock is unaffected by changes to the wall time, so SystemClock::Now does not run
    // backwards.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<Clock>& Slot() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

}  // namespace

Clock& Clock::Installed() {
    return *Slot();
}

Clock& Clock::Install(std::unique_ptr<Clock> clock) {
    Slot() = std::move(clock);
    return *Slot();
}

SystemClock::SystemClock() : m_start(SteadySeconds()) {}

double SystemClock::Now() const {
    return SteadySeconds() - m_start;
}

void SystemClock::Sleep(double seconds) {
    if (seconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

VirtualClock& VirtualClock::InstallNew() {
    // The cast holds because Install returns the very object it was given.
    return static_cast<VirtualClock&>(Install(std::make_unique<VirtualClock>()));
}

}  // namespace engine
