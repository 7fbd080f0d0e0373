#pragma once

#include "engine/core/behaviour.h"

#include <cstdint>
#include <functional>
#include <string>

// A countdown in whole seconds: `onTimer` hears each second that passes with the seconds left,
// `callback` the end. On a game object the engine drives it with each frame's scaled time;
// Update(dt) drives it by hand.
class TimerBehaviour : public engine::Behaviour {
public:
    // Counts `seconds` down from now; 0 runs `callback` at once and stays stopped.
    void StartTimer(std::uint32_t seconds, std::function<void(std::uint32_t)> onTimer,
                    std::function<void()> callback);
    // Restarts the current second with the seconds left; stays stopped when none are left.
    void StartTimer();
    void StopTimer();

    [[nodiscard]] std::uint32_t GetSeconds() const { return m_seconds; }
    // Milliseconds into the current second.
    [[nodiscard]] float GetCurrentTime() const { return timeActive; }
    // GetCurrentTime() with at least two integer digits and exactly two decimals: "05.50".
    [[nodiscard]] std::string GetCurrentTimeString() const;
    [[nodiscard]] bool IsTimerRunning() const { return timerIsActive; }

    void Update() override;
    void Update(float scaledDeltaSeconds);
    void OnDisable() override;

private:
    std::uint32_t m_seconds = 0;
    std::function<void(std::uint32_t)> m_onTimer;
    std::function<void()> m_callback;
    bool timerIsActive = false;
    float timeActive = 0;
};
