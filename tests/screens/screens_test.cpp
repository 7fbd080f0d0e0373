/*
 * Exercises the countdown and the continue offer on a virtual clock, counting 30 frames to the
 * second. After each engine frame the fixture ticks the timer heap and then updates the screens,
 * so delays set by either are served in a fixed order. Most checks sit just before and just after
 * the moment a change is due, which pins the delay down without relying on one exact frame.
 */
#include "core/timer_heap.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/time/clock.h"
#include "screens/continue_mediator.h"
#include "screens/countdown_mediator.h"
#include "services/ad_manager.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The loop on a virtual clock, with the screens and the timer pump run after every frame.
class ScreensTest : public testing::Test {
protected:
    ScreensTest() {
        // The timer heap is shared by the whole process, so timers left over from an earlier test
        // are dropped first.
        Kest::Util::TimerHeap::ResetForTests();
        ui.Init();
    }
    ~ScreensTest() override { ui.Dispose(); }

    void RunSeconds(double seconds) {
        // Adding a half rounds to the nearest frame: 0.9 seconds gives 27 frames even if the
        // product comes out slightly below 27.
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) {
            engine.RunFrames(1);
            Kest::Util::TimerHeap::Tick();
            ui.Update();
        }
    }

    // Declared ahead of the engine so that the virtual clock is installed before the engine is
    // built.
    engine::VirtualClock& clock = engine::VirtualClock::InstallNew();
    engine::Engine engine;
    UIManager ui;
};

struct CountdownCase {
    const char* name;
    float time;
    // Seconds after BeginCountdown at which the second and third digits and the end come.
    double step;
};

class CountdownTest : public ScreensTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, CountsThreeDigitsInTheGivenTime) {
    const CountdownCase& c = GetParam();
    CCountdownMediator countdown;
    countdown.Open();
    countdown.BeginCountdown(c.time);
    ASSERT_EQ(countdown.Count(), 0);
    // For the three second case the checks fall at 0.9, 1.1, 2.1 and 3.1 seconds: the count is 0,
    // then 1, then 2, and then the digits are gone.
    RunSeconds(c.step - 0.1);
    EXPECT_EQ(countdown.Count(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(countdown.Count(), 1);
    RunSeconds(c.step);
    EXPECT_EQ(countdown.Count(), 2);
    EXPECT_TRUE(countdown.bDigitsShown());
    RunSeconds(c.step);
    EXPECT_FALSE(countdown.bDigitsShown());
    EXPECT_EQ(countdown.CountdownState(), CCountdownMediator::eStateCountdown::Idle);
}

INSTANTIATE_TEST_SUITE_P(Times, CountdownTest,
                         testing::Values(CountdownCase{"ThreeSeconds", 3.0f, 1.0},
                                         CountdownCase{"TwiceAsFast", 1.5f, 0.5}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ScreensTest, AClosedCountdownDoesNotCount) {
    CCountdownMediator countdown;
    // The screen is preloaded but not opened. An open one would have reached its second digit
    // after one second, so two seconds are enough to tell.
    countdown.PreloadUI();
    countdown.BeginCountdown(3.0f);
    RunSeconds(2);
    EXPECT_EQ(countdown.Count(), 0);
}

class ContinueTest : public ScreensTest {
protected:
    ContinueTest() {
        offer.OnExitClick.Add(this, &ContinueTest::Exit);
        offer.OnViewAds.Add(this, &ContinueTest::ViewAds);
        offer.OnContinueBattle.Add(this, &ContinueTest::Continue);
        CAdManager::Instance().Init();
        // The handlers are added and the ads started before the screen is preloaded, so no event
        // can be missed.
        offer.PreloadUI();
    }
    void Exit() { events.push_back("exit"); }
    void ViewAds() { events.push_back("view ads"); }
    void Continue(int sec) { events.push_back("continue " + std::to_string(sec)); }

    CContinueMediator offer;
    std::vector<std::string> events;
};

TEST_F(ContinueTest, ContinueIsClickableOnceAVideoHasLoaded) {
    EXPECT_FALSE(offer.bContinueInteractable());
    offer.OnButtonContineClick();
    EXPECT_TRUE(events.empty());
    RunSeconds(0.1);
    EXPECT_TRUE(offer.bContinueInteractable());
    // Called on the screen directly, so the loaded video itself is untouched and Open can make the
    // button clickable again.
    offer.OnRewardBasedVideoFail();
    EXPECT_FALSE(offer.bContinueInteractable());
    offer.Open();
    EXPECT_TRUE(offer.bContinueInteractable());
}

TEST_F(ContinueTest, AWatchedVideoContinuesWithFiveSecondsTwoSecondsAfterItCloses) {
    RunSeconds(0.1);
    offer.Open();
    offer.OnButtonContineClick();
    EXPECT_EQ(events, std::vector<std::string>{"view ads"});
    EXPECT_FALSE(offer.bContinueInteractable());
    // The video closes after SHOW_SECONDS, so this stops about 0.1 seconds short of the two second
    // delay and the next run crosses it.
    RunSeconds(CRewardedVideo::SHOW_SECONDS + 1.9);
    EXPECT_EQ(events.size(), 1U);
    RunSeconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"view ads", "continue 5"}));
    // The next video was requested when this one closed.
    EXPECT_TRUE(CAdManager::Instance().IsLoadedBasedVideo());
}

TEST_F(ContinueTest, AVideoClosedEarlyGivesUpASecondLater) {
    RunSeconds(0.1);
    offer.Open();
    offer.OnButtonContineClick();
    RunSeconds(0.5);
    CAdManager::Instance().RewardedVideo()->Close();
    RunSeconds(0.9);
    EXPECT_EQ(events, std::vector<std::string>{"view ads"});
    RunSeconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"view ads", "exit"}));
    // Runs past the point where the full show would have ended, to prove that the early close left
    // no later event behind.
    RunSeconds(CRewardedVideo::SHOW_SECONDS);
    EXPECT_EQ(events.size(), 2U);
}

}  // namespace
