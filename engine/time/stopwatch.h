#pragma once

#include <cstdint>

namespace engine {

// A stopwatch on the installed clock, created stopped.
class Stopwatch {
public:
    void Start();
    void Stop();
    void Reset();
    // Reset and start.
    void Restart();

    [[nodiscard]] bool IsRunning() const { return m_running; }
    [[nodiscard]] double ElapsedSeconds() const;
    // Whole milliseconds; the fraction is dropped.
    [[nodiscard]] std::int64_t ElapsedMilliseconds() const;

private:
    bool m_running = false;
    double m_startedAt = 0;
    double m_banked = 0;
};

}  // namespace engine
