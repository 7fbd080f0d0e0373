#pragma once

#include <cstdint>

namespace engine {

class Engine;

// The frame's view of time, read from the installed engine::Clock by the engine's loop. Values
// other than RealtimeSinceStartup are fixed for the duration of a frame.
class Time {
public:
    // Scaled seconds of this frame (the fixed step inside FixedUpdate and physics steps).
    [[nodiscard]] static float DeltaTime();
    // Real seconds of this frame, whatever the time scale.
    [[nodiscard]] static float UnscaledDeltaTime();
    // Scaled seconds since the engine started (game time).
    [[nodiscard]] static float GameTime();
    [[nodiscard]] static double GameTimeAsDouble();
    // Real seconds since the engine started, as of this frame.
    [[nodiscard]] static float UnscaledTime();
    // Real seconds since the engine started, read from the clock now.
    [[nodiscard]] static float RealtimeSinceStartup();
    [[nodiscard]] static double RealtimeSinceStartupAsDouble();
    // 1 runs at real speed, 0 stops game time, frame time and physics steps.
    [[nodiscard]] static float TimeScale();
    // Negative scales are taken as 0.
    static void SetTimeScale(float scale);
    // The physics step, 0.02 s of scaled time.
    [[nodiscard]] static float FixedDeltaTime();
    // Ignored unless positive.
    static void SetFixedDeltaTime(float seconds);
    // The longest scaled frame: a stall longer than this (1/3 s) is not caught up.
    [[nodiscard]] static float MaximumDeltaTime();
    // Frames begun since the engine started.
    [[nodiscard]] static std::int64_t FrameCount();

private:
    friend class Engine;
    struct State;
    static State& Current();
    static void Reset(double now);
    static void BeginFrame(double now);
    // Claims the next physics step when it is due by game time.
    static bool TakeFixedStep();
    static void SetInFixedStep(bool inStep);
};

}  // namespace engine
