#pragma once

#include <cstdint>
#include <functional>

namespace Kest::Util {

// A record of the timer heap: its id, when it falls due next on the heap's clock, and how often
// it repeats. Records stay where they were made, so the heap holds them by owner pointer.
class AbsTimerData {
public:
    AbsTimerData() = default;
    AbsTimerData(const AbsTimerData&) = delete;
    AbsTimerData& operator=(const AbsTimerData&) = delete;
    virtual ~AbsTimerData() = default;

    [[nodiscard]] std::uint32_t NTimerId() const { return m_nTimerId; }
    void SetNTimerId(std::uint32_t id) { m_nTimerId = id; }

    // Milliseconds between runs; 0 or less runs once.
    [[nodiscard]] std::int32_t NInterval() const { return m_nInterval; }
    void SetNInterval(std::int32_t interval) { m_nInterval = interval; }

    // Milliseconds of the heap's clock.
    [[nodiscard]] std::uint64_t UnNextTick() const { return m_unNextTick; }
    void SetUnNextTick(std::uint64_t tick) { m_unNextTick = tick; }

    virtual void SetAction(std::function<void()> action) = 0;
    virtual void DoAction() = 0;

private:
    std::uint32_t m_nTimerId = 0;
    std::int32_t m_nInterval = 0;
    std::uint64_t m_unNextTick = 0;
};

}  // namespace Kest::Util
