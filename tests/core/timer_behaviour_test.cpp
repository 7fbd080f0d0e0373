/*
 * Drives a countdown by hand with frame times and records its callbacks as text: "f" with the
 * seconds left after each second that is not the last, and "g" at the end. The timer gathers
 * milliseconds and ends a second once they exceed 1000, dropping the excess. With quarter-second
 * frames each second therefore takes five frames, and the tests choose their frame counts to
 * match.
 */
#include "core/timer_behaviour.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class TimerBehaviourTest : public ::testing::Test {
protected:
    void Start(std::uint32_t seconds) {
        m_timer.StartTimer(
            seconds, [this](std::uint32_t left) { m_events.push_back("f" + std::to_string(left)); },
            [this] { m_events.emplace_back("g"); });
    }
    // Frames of a quarter second: a second is over only once more than 1000 ms have gathered.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // 0.25 is exact in binary, so four frames make exactly 1000 ms with no rounding that
            // could tip the limit.
            m_timer.Update(0.25F);
        }
    }

    TimerBehaviour m_timer;
    std::vector<std::string> m_events;
};

TEST_F(TimerBehaviourTest, CountsThreeSecondsDownAndThenCallsBack) {
    Start(3);
    EXPECT_TRUE(m_timer.IsTimerRunning());
    Frames(4);  // exactly 1000 ms: not yet over
    EXPECT_TRUE(m_events.empty());
    Frames(1);
    EXPECT_EQ(m_events, (std::vector<std::string>{"f2"}));
    EXPECT_EQ(m_timer.GetCurrentTime(), 0.0F);  // the excess of 250 ms is dropped
    Frames(5);
    EXPECT_EQ(m_events, (std::vector<std::string>{"f2", "f1"}));
    // The last second reports "g" alone, with no "f0" before it.
    Frames(5);
    EXPECT_EQ(m_events, (std::vector<std::string>{"f2", "f1", "g"}));
    EXPECT_FALSE(m_timer.IsTimerRunning());
    EXPECT_EQ(m_timer.GetSeconds(), 0U);
    Frames(20);
    EXPECT_EQ(m_events.size(), 3U);
}

TEST_F(TimerBehaviourTest, StartingWithZeroSecondsCallsBackAtOnceAndNothingElse) {
    Start(0);
    EXPECT_EQ(m_events, (std::vector<std::string>{"g"}));
    EXPECT_FALSE(m_timer.IsTimerRunning());
    Frames(20);
    EXPECT_EQ(m_events, (std::vector<std::string>{"g"}));
}

TEST_F(TimerBehaviourTest, StopAndDisableDropTheCurrentSecondAndRestartKeepsTheSeconds) {
    Start(2);
    m_timer.Update(0.6F);
    m_timer.StopTimer();
    EXPECT_FALSE(m_timer.IsTimerRunning());
    EXPECT_EQ(m_timer.GetCurrentTime(), 0.0F);
    Frames(20);
    EXPECT_TRUE(m_events.empty());

    m_timer.StartTimer();
    EXPECT_TRUE(m_timer.IsTimerRunning());
    // The 600 ms gathered before the stop are gone. Had they been kept, this update would reach
    // 1200 ms and end a second, adding an event that the final check does not allow.
    m_timer.Update(0.6F);
    m_timer.OnDisable();
    EXPECT_FALSE(m_timer.IsTimerRunning());
    EXPECT_EQ(m_timer.GetCurrentTime(), 0.0F);

    m_timer.StartTimer();
    // The argument-free start keeps the seconds and the callbacks of the first one, so five frames
    // take the count from 2 to 1.
    Frames(5);
    EXPECT_EQ(m_events, (std::vector<std::string>{"f1"}));
    EXPECT_EQ(m_timer.GetSeconds(), 1U);
}

TEST_F(TimerBehaviourTest, RestartWithNoSecondsLeftStaysStoppedInsteadOfWrapping) {
    Start(1);
    Frames(5);
    ASSERT_EQ(m_events, (std::vector<std::string>{"g"}));
    // No seconds are left, and counting an unsigned zero down would wrap to a huge value. The call
    // also does not repeat "g", unlike a start that passes zero seconds.
    m_timer.StartTimer();
    Frames(20);
    EXPECT_FALSE(m_timer.IsTimerRunning());
    EXPECT_EQ(m_timer.GetSeconds(), 0U);
    EXPECT_EQ(m_events, (std::vector<std::string>{"g"}));
}

TEST_F(TimerBehaviourTest, CallbackMayStartTheNextCountdown) {
    int laps = 0;
    // The lambda reaches itself through a reference, so this has to be a named std::function that
    // outlives the frames below.
    std::function<void()> lap = [&] {
        ++laps;
        if (laps < 3) {
            m_timer.StartTimer(1, nullptr, lap);
        }
    };
    m_timer.StartTimer(1, nullptr, lap);
    // Three laps of one second need about fifteen frames; the rest show that no fourth lap begins.
    Frames(30);
    EXPECT_EQ(laps, 3);
    EXPECT_FALSE(m_timer.IsTimerRunning());
}

struct TimeTextCase {
    float seconds;
    const char* text;
};
// GoogleTest finds this overload by the argument's type and uses it to print the parameter in test
// output.
void PrintTo(const TimeTextCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class TimerBehaviourTimeText : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(TimerBehaviourTimeText, ShowsTwoIntegerDigitsAtLeastAndTwoDecimals) {
    TimerBehaviour timer;
    timer.StartTimer(5, nullptr, nullptr);
    // Each case stays below 1000 ms, so the gathered time is still there to be shown. The text is
    // in milliseconds: 0.0055 s is 5.5 ms and reads "05.50".
    timer.Update(GetParam().seconds);
    EXPECT_EQ(timer.GetCurrentTimeString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Accumulated, TimerBehaviourTimeText,
                         ::testing::Values(TimeTextCase{0.0F, "00.00"},
                                           TimeTextCase{0.0055F, "05.50"},
                                           TimeTextCase{0.00001F, "00.01"},
                                           TimeTextCase{0.1234F, "123.40"},
                                           TimeTextCase{0.999F, "999.00"}));

}  // namespace
