#pragma once

#include <memory>

namespace engine {

// The one source of time. The desktop installs the system clock; tests and headless replays
// install a virtual clock they advance by hand, so every timing in the game is exact there.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed start, never decreasing.
    [[nodiscard]] virtual double Now() const = 0;
    // Lets `seconds` pass: the system clock sleeps the thread, a virtual clock moves on by itself.
    virtual void Sleep(double seconds) = 0;

    static Clock& Installed();
    // Replaces the installed clock; returns the new one.
    static Clock& Install(std::unique_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    SystemClock();
    [[nodiscard]] double Now() const override;
    void Sleep(double seconds) override;

private:
    double m_start;
};

class VirtualClock final : public Clock {
public:
    [[nodiscard]] double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds > 0 ? seconds : 0; }
    void Sleep(double seconds) override { Advance(seconds); }

    // Installs a fresh virtual clock at 0 and returns it.
    static VirtualClock& InstallNew();

private:
    double m_now = 0;
};

}  // namespace engine
