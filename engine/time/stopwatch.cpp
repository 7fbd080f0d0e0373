#include "engine/time/stopwatch.h"

#include "engine/time/clock.h"

#include <cmath>

namespace engine {

void Stopwatch::Start() {
    if (!m_running) {
        m_startedAt = Clock::Installed().Now();
        m_running = true;
    }
}

void Stopwatch::Stop() {
    if (m_running) {
        m_banked += Clock::Installed().Now() - m_startedAt;
        m_running = false;
    }
}

void Stopwatch::Reset() {
    m_running = false;
    m_banked = 0;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

double Stopwatch::ElapsedSeconds() const {
    return m_banked + (m_running ? Clock::Installed().Now() - m_startedAt : 0.0);
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    // A hair of tolerance so that a virtual clock advanced by exactly 0.02 s reads 20 ms.
    return static_cast<std::int64_t>(std::floor(ElapsedSeconds() * 1000.0 + 1e-6));
}

}  // namespace engine
