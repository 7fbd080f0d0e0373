/*
 * Follows a rewarded video from request to close through CAdManager, writing each signal and
 * callback into one list so that their order can be compared. The fixture moves a virtual clock
 * frame by frame and ticks the timer heap after each frame. A video has to be given time to load
 * before it is shown, and closing it brings on the load of the next.
 */
#include "services/rewarded_video.h"

#include "core/timer_heap.h"
#include "engine/core/engine.h"
#include "engine/log/log_capture.h"
#include "engine/time/clock.h"
#include "services/ad_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class RewardedVideoTest : public testing::Test {
protected:
    RewardedVideoTest() {
        Kest::Util::TimerHeap::ResetForTests();
        // Connected before Init, which starts the first request, so the first announcement is
        // recorded too.
        loaded = CAdManager::Instance().OnRewardBasedVideoLoaded.Connect(
            [this] { calls.push_back("loaded"); });
        CAdManager::Instance().Init();
    }

    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) {
            engine.RunFrames(1);
            Kest::Util::TimerHeap::Tick();
        }
    }

    void Show() {
        CAdManager::Instance().ShowRewardBasedVideo([this] { calls.push_back("reward"); },
                                                    [this] { calls.push_back("close"); });
    }

    engine::LogCapture log;
    engine::VirtualClock& clock = engine::VirtualClock::InstallNew();
    engine::Engine engine;
    std::vector<std::string> calls;
    engine::Connection loaded;
};

TEST_F(RewardedVideoTest, AShownVideoRewardsThenClosesAndTheNextOneIsRequested) {
    EXPECT_FALSE(CAdManager::Instance().IsLoadedBasedVideo());
    RunSeconds(0.1);
    ASSERT_TRUE(CAdManager::Instance().IsLoadedBasedVideo());
    Show();
    RunSeconds(CRewardedVideo::SHOW_SECONDS - 0.1);
    EXPECT_THAT(calls, ElementsAre("loaded"));
    // Crosses the end of the show with about 0.1 seconds to spare, which is also enough for the
    // next video to load.
    RunSeconds(0.2);
    EXPECT_THAT(calls, ElementsAre("loaded", "reward", "close", "loaded"));
}

TEST_F(RewardedVideoTest, AVideoNotReadyRunsNoCallback) {
    // Shown before any frame has run, so nothing is loaded yet. The single "loaded" that follows
    // comes from the request made by Init.
    Show();
    RunSeconds(CRewardedVideo::SHOW_SECONDS + 0.5);
    EXPECT_THAT(calls, ElementsAre("loaded"));
    EXPECT_TRUE(log.Contains("Reward based video ad is not ready yet."));
}

TEST_F(RewardedVideoTest, ClosingEarlyOnlyClosesAndALaterEndRewardsNothing) {
    RunSeconds(0.1);
    Show();
    RunSeconds(0.5);
    CAdManager::Instance().RewardedVideo()->Close();
    EXPECT_THAT(calls, ElementsAre("loaded", "close"));
    RunSeconds(0.1);
    Show();
    // The second show starts 0.6 seconds after the first, so the first one's end falls at
    // SHOW_SECONDS - 0.6 here. This run passes that point but stops 0.3 seconds before the second
    // show's own end.
    RunSeconds(CRewardedVideo::SHOW_SECONDS - 0.3);
    // The first show's end has passed: it neither rewarded nor closed the second.
    EXPECT_THAT(calls, ElementsAre("loaded", "close", "loaded"));
}

TEST_F(RewardedVideoTest, RequestingWhileLoadedAnnouncesAtOnce) {
    RunSeconds(0.1);
    // Drops the announcement of the first load, so the one checked below must come from the
    // request, with no frame in between.
    calls.clear();
    CAdManager::Instance().RequestRewardBasedVideo();
    EXPECT_THAT(calls, ElementsAre("loaded"));
}

}  // namespace
