/*
 * Keeps the frame's time values in one static State: Reset sets the origin, BeginFrame advances
 * real and scaled time, and TakeFixedStep lets fixed steps catch up with scaled time. Totals are
 * kept as doubles and narrowed to float only when read, because a float near 131072 s can only
 * move in steps of about 0.016 s.
 */
#include "engine/core/time.h"

#include "engine/time/clock.h"

#include <algorithm>

namespace engine {

struct Time::State {
    double startedAt = 0;
    double lastFrameAt = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

Time::State& Time::Current() {
    static State state;
    return state;
}

void Time::Reset(double now) {
    Current() = State{};
    Current().startedAt = now;
    Current().lastFrameAt = now;
}

void Time::BeginFrame(double now) {
    State& s = Current();
    double real = std::max(0.0, now - s.lastFrameAt);
    s.lastFrameAt = now;
    s.unscaledDeltaTime = static_cast<float>(real);
    // The cap comes before the scale: a 2 s stall at time scale 0.5 advances game time by 1/3 *
    // 0.5, about 0.167 s, while unscaledDeltaTime still reports 2 s.
    double scaled = std::min(real, static_cast<double>(s.maximumDeltaTime)) * s.timeScale;
    s.deltaTime = static_cast<float>(scaled);
    s.gameTime += scaled;
    s.unscaledTime = now - s.startedAt;
    ++s.frameCount;
}

// Grants one step per call, so catching up takes repeated calls until it returns false. With a
// step of 0.02 s and 0.05 s of game time it succeeds twice, and the remaining 0.01 s waits for
// later frames.
bool Time::TakeFixedStep() {
    State& s = Current();
    // The slack keeps a step that is due to within rounding from slipping to the next frame.
    if (s.fixedDeltaTime > 0 && s.fixedTime + s.fixedDeltaTime <= s.gameTime + 1e-7) {
        s.fixedTime += s.fixedDeltaTime;
        return true;
    }
    return false;
}

void Time::SetInFixedStep(bool inStep) {
    Current().inFixedStep = inStep;
}

float Time::DeltaTime() {
    const State& s = Current();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}

float Time::UnscaledDeltaTime() {
    return Current().unscaledDeltaTime;
}

float Time::GameTime() {
    return static_cast<float>(Current().gameTime);
}

double Time::GameTimeAsDouble() {
    return Current().gameTime;
}

float Time::UnscaledTime() {
    return static_cast<float>(Current().unscaledTime);
}

float Time::RealtimeSinceStartup() {
    return static_cast<float>(RealtimeSinceStartupAsDouble());
}

double Time::RealtimeSinceStartupAsDouble() {
    return Clock::Installed().Now() - Current().startedAt;
}

float Time::TimeScale() {
    return Current().timeScale;
}

void Time::SetTimeScale(float scale) {
    // In this argument order NaN also becomes 0, as std::max returns its first argument when the
    // comparison is false.
    Current().timeScale = std::max(0.0f, scale);
}

float Time::FixedDeltaTime() {
    return Current().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) {
        Current().fixedDeltaTime = seconds;
    }
}

float Time::MaximumDeltaTime() {
    return Current().maximumDeltaTime;
}

std::int64_t Time::FrameCount() {
    return Current().frameCount;
}

}  // namespace engine
