/*
 * Compares the engine's game, real and physics time against a virtual clock that moves 1/30 s per
 * frame. The expected values follow from frame counts, the time scale and the 0.02 s physics step,
 * so no test waits for real time to pass.
 */
#include "probe.h"

#include "engine/core/time.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

// Counts physics steps and keeps the delta seen in each.
class StepCounter : public Behaviour {
public:
    int steps = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override {
        ++steps;
        // During a physics step DeltaTime gives the fixed step, not the frame's own delta.
        lastFixedDelta = Time::DeltaTime();
    }
};

TEST_F(CoreTest, ThirtyFramesMakeASecondAndFiftyPhysicsSteps) {
    auto& counter = GameObject::Create("Counter").AddComponent<StepCounter>();
    engine.RunFrames(30);
    EXPECT_NEAR(clock.Now(), 1.0, 1e-9);
    EXPECT_NEAR(Time::GameTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 30, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 30);
    // Fifty steps are due; the one due in the first frame came before the counter's Start.
    EXPECT_EQ(counter.steps, 49);
    EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.02f);
}

TEST_F(CoreTest, TimeScaleZeroFreezesGameTimeAndStepsButNotRealTime) {
    auto& counter = GameObject::Create("Counter").AddComponent<StepCounter>();
    engine.RunFrames(3);
    float gameTime = Time::GameTime();
    int steps = counter.steps;

    Time::SetTimeScale(0);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(Time::GameTime(), gameTime);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
    EXPECT_EQ(counter.steps, steps);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 30, 1e-6f);
    // Real time counts the 3 running frames and the 30 frozen ones.
    EXPECT_NEAR(Time::UnscaledTime(), 33.0f / 30, 1e-5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 33.0f / 30, 1e-5f);

    Time::SetTimeScale(2);
    engine.RunFrames(3);
    // Three frames at double speed give 3 * 2/30 = 0.2 s of game time, which is 10 steps of 0.02
    // s.
    EXPECT_NEAR(Time::GameTime(), gameTime + 0.2f, 1e-5f);
    EXPECT_EQ(counter.steps, steps + 10);
}

TEST_F(CoreTest, AStallIsCappedForGameTimeOnly) {
    engine.RunFrames(1);
    clock.Advance(5.0);
    engine.RunFrames(1);
    EXPECT_NEAR(Time::DeltaTime(), Time::MaximumDeltaTime(), 1e-6f);
    // The overdue frame adds no 1/30 s of its own to the 5 s stall, and the cap leaves the
    // unscaled delta alone.
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 1.0f / 3);
}

TEST_F(CoreTest, RealtimeReadsTheClockBetweenFrames) {
    engine.RunFrames(1);
    clock.Advance(0.5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.5f + 1.0f / 30, 1e-5f);
    // UnscaledTime keeps the value of the last frame until another one runs.
    EXPECT_NEAR(Time::UnscaledTime(), 1.0f / 30, 1e-5f);
}

TEST_F(CoreTest, NegativeTimeScaleIsZero) {
    Time::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    // The time scale does not alter the length of a physics step.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace engine::test
