/*
 * Runs the offer of more time for a rewarded video, with one flag deciding whether the button
 * reacts. The ad manager's events keep the flag in step with the video's state, and a click turns
 * it off and shows the video. The reward callback only notes the reward; the close callback, which
 * comes after it, reads that note and raises OnContinueBattle or OnExitClick after a delay.
 */
#include "screens/continue_mediator.h"

#include "core/timer_heap.h"
#include "services/ad_manager.h"

namespace {

void After(float seconds, std::function<void()> action) {
    Kest::Util::TimerHeap::AddTimer(Kest::Util::TimerHeap::MillisecondsFromSeconds(seconds), 0,
                                    std::move(action));
}

}  // namespace

CContinueMediator::CContinueMediator() {
    m_sPanelName = "Panel_Continue";
}

CContinueMediator::~CContinueMediator() {
    Unsubscribe();
}

void CContinueMediator::InitComponent() {
    BaseMediator::InitComponent();
    CAdManager& ads = CAdManager::Instance();
    ads.OnRewardBasedVideoLoaded.Add(this, &CContinueMediator::OnRewardBasedVideoLoaded);
    ads.OnRewardBasedVideoFail.Add(this, &CContinueMediator::OnRewardBasedVideoFail);
    m_bContinueInteractable = ads.IsLoadedBasedVideo();
}

void CContinueMediator::Open() {
    BaseMediator::Open();
    CAdManager& ads = CAdManager::Instance();
    if (ads.IsLoadedBasedVideo()) {
        m_bContinueInteractable = true;
    } else {
        m_bContinueInteractable = false;
        // Every listener re-checks whether a video is there.
        ads.HandleRewardBasedVideoLoaded();
    }
}

void CContinueMediator::DestroyAll() {
    BaseMediator::DestroyAll();
    Unsubscribe();
}

// Reached from DestroyAll and from the destructor, which covers a screen that never went through
// DestroyAll.
void CContinueMediator::Unsubscribe() {
    CAdManager& ads = CAdManager::Instance();
    ads.OnRewardBasedVideoLoaded.Remove(this, &CContinueMediator::OnRewardBasedVideoLoaded);
    ads.OnRewardBasedVideoFail.Remove(this, &CContinueMediator::OnRewardBasedVideoFail);
}

void CContinueMediator::OnRewardBasedVideoLoaded() {
    // Asks again instead of setting true, because Open raises this event by hand when no video is
    // loaded.
    m_bContinueInteractable = CAdManager::Instance().IsLoadedBasedVideo();
}

void CContinueMediator::OnButtonContineClick() {
    if (!m_bContinueInteractable) {
        return;
    }
    m_bContinueInteractable = false;
    OnViewAds.Invoke();
    // Cleared for each show, or a reward from an earlier one would turn an early close into a
    // continue.
    m_bRewarded = false;
    CAdManager::Instance().ShowRewardBasedVideo(
        engine::Guard(this, [this] { m_bRewarded = true; }), engine::Guard(this, [this] {
            if (m_bRewarded) {
                After(CONTINUE_DELAY,
                      engine::Guard(this, [this] { OnContinueBattle.Invoke(CONTINUE_SECONDS); }));
            } else {
                After(CANCEL_DELAY, engine::Guard(this, [this] { OnExitClick.Invoke(); }));
            }
        }));
}
