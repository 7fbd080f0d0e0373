/*
 * Imitates an advert with a cycle of None, Loading, Loaded, Showing and back to None, driven by
 * timers. Loading and showing each end in a timer callback that first checks the state, so one
 * that comes too late changes nothing. News of a loaded video goes out through the ad manager,
 * whose close callback requests the next one.
 */
#include "services/rewarded_video.h"

#include "core/timer_heap.h"
#include "engine/log/log.h"
#include "services/ad_manager.h"

#include <utility>

void CRewardedVideo::RequestRewardBasedVideo() {
    if (m_eState == eState::Loaded) {
        // The news is repeated, so a caller that waits for the event still gets it.
        CAdManager::Instance().HandleRewardBasedVideoLoaded();
        return;
    }
    if (m_eState != eState::None) {
        return;
    }
    m_eState = eState::Loading;
    engine::Log::Info("RequestRewardBasedVideo local");
    Kest::Util::TimerHeap::AddTimer(0, 0, engine::Guard(this, [this] { OnLoaded(); }));
}

void CRewardedVideo::OnLoaded() {
    if (m_eState != eState::Loading) {
        return;
    }
    m_eState = eState::Loaded;
    engine::Log::Info("HandleRewardBasedVideoLoaded event received.");
    CAdManager::Instance().HandleRewardBasedVideoLoaded();
}

void CRewardedVideo::ShowRewardBasedVideo(std::function<void()> callbackReward,
                                          std::function<void()> callbackClose) {
    if (m_eState != eState::Loaded) {
        engine::Log::Info("Reward based video ad is not ready yet.");
        return;
    }
    m_CallbackReward = std::move(callbackReward);
    m_CallbackRewardClose = std::move(callbackClose);
    m_eState = eState::Showing;
    const unsigned int show = ++m_iShow;
    engine::Log::Info("HandleRewardBasedVideoOpened event received");
    Kest::Util::TimerHeap::AddTimer(Kest::Util::TimerHeap::MillisecondsFromSeconds(SHOW_SECONDS), 0,
                                    engine::Guard(this, [this, show] { OnFinished(show); }));
}

void CRewardedVideo::OnFinished(unsigned int show) {
    // If show 1 is closed after 0.5 s and show 2 starts at 1.0 s, the first timer still fires at
    // 1.5 s and finds the state Showing; 1 differs from 2, so show 2 is not rewarded early.
    if (m_eState != eState::Showing || show != m_iShow) {
        return;
    }
    engine::Log::Info("HandleRewardBasedVideoRewarded event received for 1 Reward");
    if (auto reward = std::exchange(m_CallbackReward, nullptr)) {
        reward();
    }
    Closed();
}

void CRewardedVideo::Close() {
    if (m_eState == eState::Showing) {
        Closed();
    }
}

void CRewardedVideo::Closed() {
    // Back to None before the close callback runs, because that callback requests the next video
    // and a request is ignored while Showing.
    m_eState = eState::None;
    m_CallbackReward = nullptr;
    engine::Log::Info("HandleRewardBasedVideoClosed event received");
    if (auto close = std::exchange(m_CallbackRewardClose, nullptr)) {
        close();
    }
}
