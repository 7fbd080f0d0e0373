/*
 * Starts coroutines on a behaviour and checks in which frame each wait ends and what stops a
 * routine early. A routine has run up to its first wait by the time StartRoutine returns; after
 * that, frames of 1/30 s resume it. Progress is read from the strings the routines append to
 * steps, and the release of their frames from a flag set by a destructor.
 */
#include "probe.h"

#include "engine/core/time.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Sets a flag when the routine's frame is destroyed.
struct FrameSentinel {
    // Must outlive the routine, since it is written when the coroutine frame goes, whether the
    // body finished or was stopped while waiting.
    bool* destroyed;
    ~FrameSentinel() { *destroyed = true; }
};

// The routines are member coroutines: they use this again after every wait, so they must not be
// resumed once the Runner is gone.
class Runner : public Behaviour {
public:
    std::vector<std::string> steps;
    bool frameDestroyed = false;
    // Filled by the test after StartRoutine returns, for StopsItself to use.
    RoutineHandle self;

    Routine WaitGame(float seconds) {
        FrameSentinel sentinel{&frameDestroyed};
        steps.push_back("game:start");
        co_await WaitForSeconds{seconds};
        steps.push_back("game:done");
    }
    Routine WaitReal(float seconds) {
        steps.push_back("real:start");
        co_await WaitForRealSeconds{seconds};
        steps.push_back("real:done");
    }
    Routine Inner() {
        steps.push_back("inner:start");
        co_await WaitForNextFrame{};
        steps.push_back("inner:done");
    }
    Routine Outer() {
        steps.push_back("outer:start");
        co_await Inner();
        steps.push_back("outer:done");
    }
    Routine StopsItself() {
        // Waits a frame first, because self is not assigned until StartRoutine has returned.
        co_await WaitForNextFrame{};
        steps.push_back("stopping");
        // The body runs on from here to the next co_await and is not resumed after it.
        StopRoutine(self);
        co_await WaitForNextFrame{};
        steps.push_back("never");
    }
    Routine Forever() {
        FrameSentinel sentinel{&frameDestroyed};
        for (;;) {
            co_await WaitForNextFrame{};
            steps.push_back("tick");
        }
    }
};

// The base class is constructed first, so the engine exists when these members create their
// object.
struct RoutineTest : CoreTest {
    GameObject& object = GameObject::Create("Runner");
    Runner& runner = object.AddComponent<Runner>();
};

TEST_F(RoutineTest, GameSecondsStopDuringAPauseWhileRealSecondsRunOn) {
    runner.StartRoutine(runner.WaitGame(0.5f));
    runner.StartRoutine(runner.WaitReal(0.5f));
    EXPECT_THAT(runner.steps, ElementsAre("game:start", "real:start"));
    // Both waits now have 5/30 s behind them; at scale 0 only the real one goes on growing.
    engine.RunFrames(5);
    Time::SetTimeScale(0);
    engine.RunFrames(9);  // 14/30 s of real time: not yet
    EXPECT_EQ(runner.steps.size(), 2u);
    engine.RunFrames(1);  // 15/30 s
    EXPECT_THAT(runner.steps, ElementsAre("game:start", "real:start", "real:done"));
    // Two more paused seconds add nothing to the game wait, which stays at 5/30 s.
    engine.RunFrames(60);
    EXPECT_EQ(runner.steps.size(), 3u);

    Time::SetTimeScale(1);
    engine.RunFrames(9);  // 14/30 s of game time
    EXPECT_EQ(runner.steps.size(), 3u);
    engine.RunFrames(1);
    EXPECT_EQ(runner.steps.back(), "game:done");
    // Finishing the body frees the frame at once, without waiting for another engine frame.
    EXPECT_TRUE(runner.frameDestroyed);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    runner.StartRoutine(runner.Outer());
    EXPECT_THAT(runner.steps, ElementsAre("outer:start", "inner:start"));
    // One frame is enough: the outer routine goes on in the same frame in which the inner one
    // ends.
    engine.RunFrames(1);
    EXPECT_THAT(runner.steps,
                ElementsAre("outer:start", "inner:start", "inner:done", "outer:done"));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    int checks = 0;
    bool open = false;
    // The references are parameters and not captures because a coroutine frame keeps its
    // parameters, while the temporary lambda object dies at the end of this statement.
    runner.StartRoutine([](int& checks, bool& open, std::vector<std::string>& steps) -> Routine {
        co_await WaitUntil{[&] {
            ++checks;
            return open;
        }};
        steps.push_back("opened");
    }(checks, open, runner.steps));
    engine.RunFrames(3);
    EXPECT_EQ(checks, 3);
    open = true;
    // The first of these frames makes the fourth check and passes; the second makes none, as the
    // routine has ended.
    engine.RunFrames(2);
    EXPECT_EQ(checks, 4);
    EXPECT_THAT(runner.steps, ElementsAre("opened"));
}

TEST_F(RoutineTest, StoppingFromInsideEndsTheRoutine) {
    runner.self = runner.StartRoutine(runner.StopsItself());
    EXPECT_TRUE(runner.self);
    engine.RunFrames(3);
    EXPECT_THAT(runner.steps, ElementsAre("stopping"));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        GameObject& owner = GameObject::Create("Owner");
        Runner& local = owner.AddComponent<Runner>();
        // Kept outside the Runner, which no longer exists when the flag is read.
        bool destroyed = false;
        local.StartRoutine([](bool& destroyed) -> Routine {
            FrameSentinel sentinel{&destroyed};
            for (;;) {
                co_await WaitForNextFrame{};
            }
        }(destroyed));
        engine.RunFrames(2);
        EXPECT_FALSE(destroyed);
        immediate ? Object::DestroyImmediate(owner) : Object::Destroy(owner);
        // The deferred Destroy takes effect within this frame.
        engine.RunFrames(1);
        EXPECT_TRUE(destroyed);
    }
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButDisablingDoesNot) {
    runner.StartRoutine(runner.Forever());
    engine.RunFrames(2);
    // Disabling leaves the routine ticking: two ticks before and two after make four.
    runner.SetEnabled(false);
    engine.RunFrames(2);
    EXPECT_EQ(runner.steps.size(), 4u);
    object.SetActive(false);
    EXPECT_TRUE(runner.frameDestroyed);
    // Reactivation does not bring back the stopped routine, so the count stays at four.
    object.SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(runner.steps.size(), 4u);
}

TEST_F(RoutineTest, AnInactiveBehaviourCannotStartRoutines) {
    object.SetActive(false);
    // The refused start gives a handle that tests false, and activating the object later does not
    // make up for it.
    EXPECT_FALSE(runner.StartRoutine(runner.Forever()));
    object.SetActive(true);
    engine.RunFrames(2);
    EXPECT_TRUE(runner.steps.empty());
}

}  // namespace
}  // namespace engine::test
