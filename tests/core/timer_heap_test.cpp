/*
 * Pins down the timing rules of a static timer queue driven by a virtual clock in milliseconds. A
 * timer added with a start delay falls due at the clock reading plus the delay plus one, and a
 * tick runs whatever is due by then in order of due time. The clock reading moves only in a tick,
 * so tests advance the virtual clock and then tick. Repeating timers are rescheduled from their
 * last due time, not from the moment they ran.
 */
#include "core/timer_heap.h"

#include "core/timer_data.h"
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace Kest::Util {
namespace {

class TimerHeapTest : public ::testing::Test {
protected:
    // The heap is static and shared by all tests. Without the reset, ids would not start at 1
    // again and timers left by one test could run in the next.
    void SetUp() override { TimerHeap::ResetForTests(); }

    void Advance(double milliseconds) { m_clock.Advance(milliseconds / 1000.0); }
    void AdvanceAndTick(double milliseconds) {
        Advance(milliseconds);
        TimerHeap::Tick();
    }

    engine::VirtualClock& m_clock = engine::VirtualClock::InstallNew();
};

TEST_F(TimerHeapTest, IssuesIdsInOrderOfAdditionForEveryKindOfTimer) {
    EXPECT_EQ(TimerHeap::AddTimer(0, 0, [] {}), 1U);
    EXPECT_EQ(TimerHeap::AddTimer(10, 50, [] {}), 2U);
    TimerHeap::Tick();
    EXPECT_EQ(TimerHeap::AddTimer(5, -1, [] {}), 3U);
    EXPECT_EQ(TimerHeap::AddTimer(0, 1, [] {}), 4U);
}

TEST_F(TimerHeapTest, StartZeroRunsOnceAtTheFirstTickAfterAtLeastOneMillisecond) {
    int runs = 0;
    TimerHeap::AddTimer(0, 0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    TimerHeap::Tick();  // the first tick only starts the clock
    EXPECT_EQ(runs, 0);
    AdvanceAndTick(0.9);
    EXPECT_EQ(runs, 0);
    // The fraction is not lost: 0.9 and 1 ms add up to 1.9, which reads as 1 and reaches the due
    // time.
    AdvanceAndTick(1);
    EXPECT_EQ(runs, 1);
    AdvanceAndTick(500);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerHeapTest, StartDelayCountsFromTheClockReadingAtAddition) {
    TimerHeap::Tick();
    AdvanceAndTick(37);  // the clock reads T = 37
    int runs = 0;
    TimerHeap::AddTimer(100, 0, [&] { ++runs; });
    AdvanceAndTick(100);  // T + 100
    EXPECT_EQ(runs, 0);
    AdvanceAndTick(1);  // T + 101
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerHeapTest, RepeatingTimerKeepsItsAverageAndCatchesUpAfterAGap) {
    TimerHeap::Tick();
    int runs = 0;
    TimerHeap::AddTimer(0, 50, [&] { ++runs; });
    for (int i = 0; i < 50; ++i) {
        AdvanceAndTick(20);
    }
    // Due times are 1, 51, 101 and so on up to 951, which makes 20 runs by 1000 ms.
    EXPECT_EQ(runs, 1000 / 50);
    runs = 0;
    AdvanceAndTick(200);
    // The clock goes from 1000 to 1200, so the runs due at 1001, 1051, 1101 and 1151 are made up
    // in one tick. The next is due at 1201, just one millisecond later.
    EXPECT_EQ(runs, 4);
    runs = 0;
    AdvanceAndTick(1);  // the schedule keeps counting from the old due times, not from the gap
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerHeapTest, TimerAddedByAnActionWaitsForTheNextTick) {
    TimerHeap::Tick();
    std::vector<std::string> log;
    TimerHeap::AddTimer(0, 0, [&] {
        log.emplace_back("outer");
        TimerHeap::AddTimer(0, 0, [&] { log.emplace_back("inner"); });
    });
    // The clock already reads 1000 when the outer action runs, so the inner timer is due at 1001.
    // The long gap does not make it run in the same tick.
    AdvanceAndTick(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    AdvanceAndTick(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimerHeapTest, TimersDueTogetherRunCThenAThenB) {
    std::string order;
    for (char name : {'A', 'B', 'C'}) {
        TimerHeap::AddTimer(5, 0, [&order, name] { order += name; });
    }
    TimerHeap::Tick();
    AdvanceAndTick(6);
    // All three are due at 6 ms. Equal due times do not keep the order of addition, and a change
    // to how the heap sifts its entries can alter this result.
    EXPECT_EQ(order, "CAB");
}

TEST_F(TimerHeapTest, RepeatingAndOneShotTimersRunInDueOrderWithinOneTick) {
    TimerHeap::Tick();
    std::string order;
    TimerHeap::AddTimer(0, 10, [&] { order += 'r'; });
    TimerHeap::AddTimer(15, 0, [&] { order += 'o'; });
    // The repeating timer has to go back into the queue after each run. Catching up on it first
    // would give "rrro".
    AdvanceAndTick(30);  // r at 1, r at 11, o at 16, r at 21
    EXPECT_EQ(order, "rror");
}

TEST_F(TimerHeapTest, TimerWithoutActionRunsNothingAndOthersStillRun) {
    TimerHeap::Tick();
    int runs = 0;
    TimerHeap::AddTimer(0, 0, nullptr);
    TimerHeap::AddTimer(0, 5, nullptr);
    TimerHeap::AddTimer(0, 0, [&] { ++runs; });
    AdvanceAndTick(20);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerHeapTest, QueuesAPreparedRecordUnderItsOwnIdAndDueTime) {
    TimerHeap::Tick();
    int runs = 0;
    auto record = std::make_unique<TimerData>();
    record->SetNTimerId(77);
    // A prepared record's due time is taken as it stands, without the extra millisecond, so it
    // runs at 40 and not at 41.
    record->SetUnNextTick(40);
    record->SetAction([&] { ++runs; });
    EXPECT_EQ(TimerHeap::AddTimer(std::move(record)), 77U);
    // A null record gives 0, an id the counter does not hand out first, as it starts at 1.
    EXPECT_EQ(TimerHeap::AddTimer(nullptr), 0U);
    AdvanceAndTick(39);
    EXPECT_EQ(runs, 0);
    AdvanceAndTick(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerHeapTest, DueTimeIsAddedInThirtyTwoBitsAndWraps) {
    TimerHeap::Tick();
    AdvanceAndTick(4294967000.0);  // the clock is 296 ms short of 2^32
    int runs = 0;
    TimerHeap::AddTimer(1000, 0, [&] { ++runs; });  // wraps to 705
    EXPECT_EQ(runs, 0);
    // The wrapped due time of 705 lies far below the clock reading, so the timer counts as overdue
    // and runs at once instead of a second later.
    TimerHeap::Tick();
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerHeapTest, TimersAddedFromAnotherThreadAllRunOnceOnTheTickingThread) {
    TimerHeap::Tick();
    constexpr int kTimers = 2000;
    std::vector<int> runs(kTimers + 1, 0);
    std::vector<std::uint32_t> ids(kTimers);
    std::thread adder([&] {
        for (int i = 0; i < kTimers; ++i) {
            // The adder writes only ids, while the counters in runs change only inside ticks on
            // the main thread. Neither vector is read until after the join.
            ids[i] = TimerHeap::AddTimer(0, 0, [&runs, i] { ++runs[i]; });
        }
    });
    for (int i = 0; i < 200; ++i) {
        AdvanceAndTick(1);
    }
    adder.join();
    // The adder may finish after the 200 ticks above. Once it has joined, one more millisecond
    // makes its last timers due.
    AdvanceAndTick(1);
    for (int i = 0; i < kTimers; ++i) {
        ASSERT_EQ(runs[i], 1) << "timer " << i;
        // No other code adds timers after the reset, so the ids follow the loop index, starting at
        // 1.
        ASSERT_EQ(ids[i], static_cast<std::uint32_t>(i + 1));
    }
}

struct SecondsCase {
    float seconds;
    std::uint32_t milliseconds;
};
void PrintTo(const SecondsCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class MillisecondsFromSeconds : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(MillisecondsFromSeconds, TruncatesAndClampsToTheUnsignedRange) {
    EXPECT_EQ(TimerHeap::MillisecondsFromSeconds(GetParam().seconds), GetParam().milliseconds);
}

constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

// As a float, 0.7 is slightly less than 0.7: multiplied in double precision it would truncate to
// 699, so the product has to be rounded to float first. 0.0015 gives 1.5 and truncates to 1.
// Negative values and NaN give 0, and 4294968 s is over the limit of 4294967295 ms and is clamped.
INSTANTIATE_TEST_SUITE_P(
    Delays, MillisecondsFromSeconds,
    ::testing::Values(SecondsCase{0.2F, 200}, SecondsCase{0.3F, 300}, SecondsCase{0.4F, 400},
                      SecondsCase{0.7F, 700}, SecondsCase{2.5F, 2500}, SecondsCase{0.0015F, 1},
                      SecondsCase{0.0F, 0}, SecondsCase{-0.0F, 0}, SecondsCase{-1.0F, 0},
                      SecondsCase{std::nanf(""), 0},
                      SecondsCase{-std::numeric_limits<float>::infinity(), 0},
                      SecondsCase{std::numeric_limits<float>::infinity(), kMax},
                      SecondsCase{4294968.0F, kMax}, SecondsCase{1e20F, kMax}));

}  // namespace
}  // namespace Kest::Util
