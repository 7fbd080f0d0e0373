#pragma once

#include "engine/core/event.h"
#include "ui/base_mediator.h"

// Offered once per play after time ran out: a rewarded video gives more time, Exit gives up.
// The screen cannot see the play itself; it tells its owner (the lose state) through events.
class CContinueMediator : public BaseMediator {
public:
    // The seconds a watched video gives.
    static constexpr int CONTINUE_SECONDS = 5;
    // How long the screen waits after the video closed, with and without the reward.
    static constexpr float CONTINUE_DELAY = 2.0f;
    static constexpr float CANCEL_DELAY = 1.0f;

    CContinueMediator();
    ~CContinueMediator() override;

    // The player gives up (Exit, or a video closed without reward).
    engine::Event<> OnExitClick;
    // The player asked for the video: the play must not offer the continue again.
    engine::Event<> OnViewAds;
    // The reward was earned: play resumes with this many seconds.
    engine::Event<int> OnContinueBattle;

    void InitComponent() override;
    void Open() override;
    void DestroyAll() override;

    void OnRewardBasedVideoLoaded();
    void OnRewardBasedVideoFail() { m_bContinueInteractable = false; }
    void OnButtonContineClick();
    void OnButtonExitClick() { OnExitClick.Invoke(); }

    // Whether "(Button)Continue" can be clicked.
    [[nodiscard]] bool bContinueInteractable() const { return m_bContinueInteractable; }

private:
    void Unsubscribe();

    bool m_bContinueInteractable = false;
    bool m_bRewarded = false;
};
