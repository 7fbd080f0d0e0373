#include "core/timer_behaviour.h"

#include "engine/core/time.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

void TimerBehaviour::StartTimer(std::uint32_t seconds, std::function<void(std::uint32_t)> onTimer,
                                std::function<void()> callback) {
    m_seconds = seconds;
    m_onTimer = std::move(onTimer);
    m_callback = std::move(callback);
    timeActive = 0;
    timerIsActive = seconds != 0;
    if (!timerIsActive && m_callback) {
        // A copy: the callback may start the timer again and replace itself.
        auto done = m_callback;
        done();
    }
}

void TimerBehaviour::StartTimer() {
    timeActive = 0;
    // With no seconds left the next second would wrap the count round to 2^32 - 1.
    timerIsActive = m_seconds != 0;
}

void TimerBehaviour::StopTimer() {
    timerIsActive = false;
    timeActive = 0;
}

std::string TimerBehaviour::GetCurrentTimeString() const {
    return fmt::format("{:05.2f}", timeActive);
}

void TimerBehaviour::Update() {
    Update(engine::Time::DeltaTime());
}

void TimerBehaviour::Update(float scaledDeltaSeconds) {
    if (!timerIsActive) {
        return;
    }
    timeActive += scaledDeltaSeconds * 1000.0F;
    if (timeActive <= 1000.0F) {
        return;
    }
    // The excess over the second is dropped, not carried.
    timeActive = 0;
    --m_seconds;
    // Copies: either handler may start the timer again and replace itself.
    if (m_seconds == 0) {
        timerIsActive = false;
        if (m_callback) {
            auto done = m_callback;
            done();
        }
    } else if (m_onTimer) {
        auto tick = m_onTimer;
        tick(m_seconds);
    }
}

void TimerBehaviour::OnDisable() {
    StopTimer();
}
