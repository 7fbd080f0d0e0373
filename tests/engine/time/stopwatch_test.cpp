#include "engine/time/stopwatch.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Stopwatch, CountsOnlyWhileRunningOnTheInstalledClock) {
    auto& clock = VirtualClock::InstallNew();
    Stopwatch watch;
    clock.Advance(1.0);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Start();
    clock.Advance(0.02);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 20);
    watch.Stop();
    clock.Advance(5.0);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 20);
    watch.Start();
    clock.Advance(0.0015);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 21);  // fractions of a millisecond are dropped
    watch.Restart();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    EXPECT_TRUE(watch.IsRunning());
}

TEST(Clock, VirtualClockNeverRunsBackwards) {
    auto& clock = VirtualClock::InstallNew();
    clock.Advance(2.0);
    clock.Advance(-1.0);
    EXPECT_DOUBLE_EQ(Clock::Installed().Now(), 2.0);
}

}  // namespace engine
